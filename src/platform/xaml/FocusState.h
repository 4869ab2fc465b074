#pragma once

#include "../foundation/PropertyValue.h"

namespace platform::xaml {

// How an element got the focus; Unfocused while it has none.
enum class FocusState { Unfocused = 0, Pointer = 1, Keyboard = 2, Programmatic = 3 };
PLATFORM_ENUM_TYPE(FocusState, "Windows.UI.Xaml.FocusState")

} // namespace platform::xaml
