#pragma once

#include "../../foundation/Object.h"
#include "../../foundation/Type.h"

namespace platform::xaml::markup {

// Helpers for the program's compiled bindings.
class XamlBindingHelper {
public:
    // The value as the type: null stays null; a value that already is of the
    // type is returned as it is; text is read as markup reads an attribute
    // (an enumeration by name or number, a boolean, a number, text; the
    // platform's types first, then the application's type registry). A value
    // that cannot become the type (a command from text, for one) is an
    // ArgumentException.
    static foundation::IInspectable ConvertValue(foundation::Type const& type, foundation::IInspectable value);
};

} // namespace platform::xaml::markup
