#pragma once

// An application for the page tests: its type registry is the program's own
// (Quillora::XamlTypeInfo::XamlMetaDataProvider), so the markup loader and
// the frame find the editor page, the converters and every other program type
// exactly as the running program does. It keeps no types of its own.

#include <quillora/XamlTypeInfo/XamlMetaDataProvider.h>

#include <platform/xaml/Application.h>
#include <platform/xaml/markup/IXamlMetadataProvider.h>
#include <platform/xaml/markup/IXamlType.h>

#include <memory>
#include <string>
#include <vector>

namespace pagetests {

class TestApplication final : public platform::xaml::Application, public platform::xaml::markup::IXamlMetadataProvider {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.TestApplication", platform::xaml::Application)

    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(platform::foundation::Type const& type) override
    {
        return _registry->GetXamlType(type);
    }
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(std::string fullName) override
    {
        return _registry->GetXamlType(std::move(fullName));
    }
    std::vector<platform::xaml::markup::XmlnsDefinition> GetXmlnsDefinitions() override
    {
        return _registry->GetXmlnsDefinitions();
    }

private:
    std::shared_ptr<Quillora::XamlTypeInfo::XamlMetaDataProvider> const _registry
        = std::make_shared<Quillora::XamlTypeInfo::XamlMetaDataProvider>();
};

} // namespace pagetests
