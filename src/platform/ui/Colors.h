#pragma once

#include "Color.h"

namespace platform::ui {

// The named colours the program uses.
class Colors {
public:
    static constexpr Color Black() { return Color::FromArgb(0xFF, 0x00, 0x00, 0x00); }
    static constexpr Color White() { return Color::FromArgb(0xFF, 0xFF, 0xFF, 0xFF); }
    static constexpr Color Transparent() { return Color::FromArgb(0x00, 0xFF, 0xFF, 0xFF); }
};

} // namespace platform::ui
