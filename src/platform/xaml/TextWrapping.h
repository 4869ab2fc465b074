/*
 * Lists the text wrapping modes, numbered from 1, so zero names none.
 */
#pragma once

#include "../foundation/PropertyValue.h"

namespace platform::xaml {

enum class TextWrapping { NoWrap = 1, Wrap = 2, WrapWholeWords = 3 };
PLATFORM_ENUM_TYPE(TextWrapping, "Windows.UI.Xaml.TextWrapping")

} // namespace platform::xaml
