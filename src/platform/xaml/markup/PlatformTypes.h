#pragma once

#include "IXamlMetadataProvider.h"
#include "PlatformXamlType.h"

#include "../../foundation/Type.h"

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xaml::markup {

// Describes every element kind and value type that markup can name to the
// markup loader: Page, Grid, CommandBar, AppBarButton, TextBox, TextBlock,
// Image, buttons, ContentDialog, SolidColorBrush, the enumerations... The
// entry point (and each test fixture that loads markup) calls it; calls after
// the first do nothing. Thread-safe.
void RegisterPlatformTypes();

// The metadata of the platform's own types. Filled by RegisterPlatformTypes,
// read by the loader and XamlBindingHelper from any thread.
class PlatformTypes final : public IXamlMetadataProvider {
public:
    static PlatformTypes& Instance();

    // Exactly that type, or null when it is not described.
    std::shared_ptr<IXamlType> GetXamlType(foundation::Type const& type) override;
    std::shared_ptr<IXamlType> GetXamlType(std::string fullName) override;
    // The presentation namespace and the code namespaces it covers.
    std::vector<XmlnsDefinition> GetXmlnsDefinitions() override;

    std::shared_ptr<PlatformXamlType> Find(foundation::Type const& type) const;
    std::shared_ptr<PlatformXamlType> Find(std::string_view fullName) const;
    // The type itself or its nearest described base: the metadata that
    // describes an object of a type the platform does not know (a page of the
    // program is described as a Page).
    std::shared_ptr<PlatformXamlType> Nearest(foundation::Type const& type) const;
    // A type of the presentation namespace by its short name ("Grid",
    // "SolidColorBrush"), searched in the code namespaces of that namespace.
    std::shared_ptr<PlatformXamlType> FindPresentationType(std::string_view name) const;

    bool IsRegistered() const;

    // The description of the type, made empty on first use; later calls
    // return the same one to add to. Only RegisterPlatformTypes (and tests
    // that describe a type of their own) call it.
    PlatformXamlType& Describe(foundation::Type const& type);

private:
    PlatformTypes() = default;
    friend void RegisterPlatformTypes();

    mutable std::shared_mutex _mutex;
    std::map<foundation::Type const*, std::shared_ptr<PlatformXamlType>> _byType;
    std::map<std::string, std::shared_ptr<PlatformXamlType>, std::less<>> _byName;
    bool _registered = false;
};

// The code namespaces that the presentation namespace covers, searched in order.
std::vector<std::string> const& PresentationCodeNamespaces();

} // namespace platform::xaml::markup
