#pragma once

#include "../foundation/PropertyValue.h"

#include <cstdint>

namespace platform::ui {

// A colour with alpha, 8 bits per channel.
struct Color {
    std::uint8_t A = 0;
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    bool operator==(Color const&) const = default;

    static constexpr Color FromArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return Color { a, r, g, b };
    }
};

} // namespace platform::ui

// Colours are property values (a brush's Color).
namespace platform::foundation {
PLATFORM_PRIMITIVE_TYPE(ui::Color, "Windows.UI.Color")
} // namespace platform::foundation
