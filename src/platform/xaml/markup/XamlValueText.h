#pragma once

#include "../GridLength.h"
#include "../Thickness.h"

#include "../../ui/Color.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::xaml::markup {

// Readers of the attribute text forms of the platform's value types. Each
// returns nothing for text it cannot read; the caller names the fault.

// "True" / "False" in any case.
std::optional<bool> ReadBoolean(std::string_view text);
// A decimal integer with an optional sign.
std::optional<std::int64_t> ReadInteger(std::string_view text);
// A decimal number; "Auto" and "NaN" give NaN (an unset size), "Infinity" and
// "-Infinity" the infinities.
std::optional<double> ReadDouble(std::string_view text);
// "Auto", "*", "2*", "48" (pixels).
std::optional<GridLength> ReadGridLength(std::string_view text);
// "4" (all sides), "4,2" (left and right, top and bottom), "1,2,3,4" (left,
// top, right, bottom); commas or blanks separate.
std::optional<Thickness> ReadThickness(std::string_view text);
// "#AARRGGBB", "#RRGGBB", "#ARGB", "#RGB" or a colour name ("Red",
// "Transparent"), names in any case.
std::optional<ui::Color> ReadColor(std::string_view text);

// Surrounding blanks removed.
std::string_view Trimmed(std::string_view text);

} // namespace platform::xaml::markup
