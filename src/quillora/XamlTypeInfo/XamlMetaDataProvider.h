#pragma once

#include "XamlTypeInfoProvider.h"

#include <platform/xaml/markup/IXamlMetadataProvider.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Quillora::XamlTypeInfo {

// The program's type registry as the platform asks it: by type or by full
// name, through the registry it makes on first use and keeps. Any thread.
class XamlMetaDataProvider final : public platform::xaml::markup::IXamlMetadataProvider {
public:
    XamlMetaDataProvider() = default;

    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(platform::foundation::Type const& type) override;
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(std::string fullName) override;
    // A new, empty list on every call.
    std::vector<platform::xaml::markup::XmlnsDefinition> GetXmlnsDefinitions() override;

private:
    // Made on the first read without a lock: two first reads that race may
    // both make one, and both then use the one that was stored first.
    std::shared_ptr<XamlTypeInfoProvider> Provider();

    std::atomic<std::shared_ptr<XamlTypeInfoProvider>> _provider;
};

} // namespace Quillora::XamlTypeInfo
