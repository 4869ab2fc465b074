/*
 * Defines the light and dark themes and gives the enumeration a type name.
 */
#pragma once

#include "../foundation/PropertyValue.h"

namespace platform::xaml {

enum class ApplicationTheme { Light = 0, Dark = 1 };
PLATFORM_ENUM_TYPE(ApplicationTheme, "Windows.UI.Xaml.ApplicationTheme")

} // namespace platform::xaml
