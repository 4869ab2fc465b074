/*
 * Defines the horizontal and vertical alignment choices with explicit numbers and registers each
 * enum under its Windows.UI.Xaml type name.
 */
#pragma once

#include "../foundation/PropertyValue.h"

namespace platform::xaml {

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2, Stretch = 3 };
PLATFORM_ENUM_TYPE(HorizontalAlignment, "Windows.UI.Xaml.HorizontalAlignment")

enum class VerticalAlignment { Top = 0, Center = 1, Bottom = 2, Stretch = 3 };
PLATFORM_ENUM_TYPE(VerticalAlignment, "Windows.UI.Xaml.VerticalAlignment")

} // namespace platform::xaml
