/*
 * Names the two stacking directions; Vertical is zero, so a value-initialized Orientation is
 * vertical.
 */
#pragma once

#include "../../foundation/PropertyValue.h"

namespace platform::xaml::controls {

enum class Orientation { Vertical = 0, Horizontal = 1 };
PLATFORM_ENUM_TYPE(Orientation, "Windows.UI.Xaml.Controls.Orientation")

} // namespace platform::xaml::controls
