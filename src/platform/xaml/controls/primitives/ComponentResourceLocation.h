#pragma once

#include "../../../foundation/PropertyValue.h"

namespace platform::xaml::controls::primitives {

// Where a component's markup lives: the application's package (the only one
// the platform here knows) or a nested library.
enum class ComponentResourceLocation { Application = 0, Nested = 1 };
PLATFORM_ENUM_TYPE(ComponentResourceLocation, "Windows.UI.Xaml.Controls.Primitives.ComponentResourceLocation")

} // namespace platform::xaml::controls::primitives
