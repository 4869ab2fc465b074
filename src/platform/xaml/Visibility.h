/*
 * Declares the two visibility values and registers their type name.
 */
#pragma once

#include "../foundation/PropertyValue.h"

namespace platform::xaml {

enum class Visibility { Visible = 0, Collapsed = 1 };
PLATFORM_ENUM_TYPE(Visibility, "Windows.UI.Xaml.Visibility")

} // namespace platform::xaml
