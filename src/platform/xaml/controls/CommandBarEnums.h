/*
 * Enums for the command bar's properties, each registered under its Windows.UI.Xaml type name.
 */
#pragma once

#include "../../foundation/PropertyValue.h"

namespace platform::xaml::controls {

// CommandBar turns each mode into a state name prefix, so a new mode needs a case in
// DisplayModeStateName and states in the default template.
enum class AppBarClosedDisplayMode { Compact = 0, Minimal = 1, Hidden = 2 };
PLATFORM_ENUM_TYPE(AppBarClosedDisplayMode, "Windows.UI.Xaml.Controls.AppBarClosedDisplayMode")

enum class CommandBarDefaultLabelPosition { Bottom = 0, Right = 1, Collapsed = 2 };
PLATFORM_ENUM_TYPE(CommandBarDefaultLabelPosition, "Windows.UI.Xaml.Controls.CommandBarDefaultLabelPosition")

enum class CommandBarOverflowButtonVisibility { Auto = 0, Visible = 1, Collapsed = 2 };
PLATFORM_ENUM_TYPE(CommandBarOverflowButtonVisibility, "Windows.UI.Xaml.Controls.CommandBarOverflowButtonVisibility")

} // namespace platform::xaml::controls
