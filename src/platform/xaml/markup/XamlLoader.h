#pragma once

#include "../../foundation/Object.h"

#include <string>

namespace platform::xaml::markup {

// Builds objects from markup text. Element kinds of the presentation
// namespace come from PlatformTypes (RegisterPlatformTypes must have run);
// "using:" namespaces are the program's, found only through the current
// application's metadata provider. Runs on the user-interface thread.
//
// What the loader gives a meaning to: property attributes and elements,
// content, attached properties (Grid.Row), x:Name (sets Name), x:Key,
// x:ConnectionId, x:Class (checked against the component), x:Uid (ignored),
// {StaticResource key} and {ThemeResource key} (looked up in the resources of
// the elements being built, innermost first, then those of the component's
// parents, then the application's), {x:Null}, and "{}" escaping a literal.
// Attribute values that start with "{x:Bind" are left to the program's
// compiled bindings and skipped. Anything else it cannot read is a
// XamlParseException naming the file and the line.
class XamlLoader {
public:
    // The root element's attributes and content go onto the component, whose
    // type must be or derive from the root element's. Connects as
    // Application::LoadComponent describes.
    static void LoadComponent(foundation::IInspectable const& component, std::string const& text, std::string const& file);

    // Makes the root element itself (XamlReader::Load).
    static foundation::IInspectable Load(std::string const& text, std::string const& file);
};

// The platform's markup reader: loads a free-standing object tree from text
// (no component, no connection ids handed over).
class XamlReader {
public:
    static foundation::IInspectable Load(std::string const& xaml) { return XamlLoader::Load(xaml, "<markup text>"); }
};

} // namespace platform::xaml::markup
