#pragma once

#include "IXamlType.h"

#include "../../foundation/Type.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::xaml::markup {

// Ties a markup namespace ("using:Quillora.Views") to a code namespace.
struct XmlnsDefinition {
    std::string XmlNamespace;
    std::string Namespace;
    bool operator==(XmlnsDefinition const&) const = default;
};

// How the platform finds the program's own types: the markup loader and the
// frame ask the application's provider by full name or by type. Null means
// the provider does not know the type.
class IXamlMetadataProvider {
public:
    virtual ~IXamlMetadataProvider() = default;

    virtual std::shared_ptr<IXamlType> GetXamlType(foundation::Type const& type) = 0;
    virtual std::shared_ptr<IXamlType> GetXamlType(std::string fullName) = 0;
    virtual std::vector<XmlnsDefinition> GetXmlnsDefinitions() = 0;
};

} // namespace platform::xaml::markup
