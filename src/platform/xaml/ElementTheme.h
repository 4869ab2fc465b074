/*
 * Lists the themes an element may request, Default meaning it requests none.
 */
#pragma once

#include "../foundation/PropertyValue.h"

namespace platform::xaml {

enum class ElementTheme { Default = 0, Light = 1, Dark = 2 };
PLATFORM_ENUM_TYPE(ElementTheme, "Windows.UI.Xaml.ElementTheme")

} // namespace platform::xaml
