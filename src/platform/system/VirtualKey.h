/*
 * Defines key codes and modifier flags as scoped enums, each registered under a Windows.System
 * name, with operators to combine and test the flags.
 */
#pragma once

#include "../foundation/PropertyValue.h"

#include <cstdint>

namespace platform::system {

// Key codes of the keys the program and the desktop backend name.
enum class VirtualKey : std::int32_t {
    None = 0,
    Back = 8,
    Tab = 9,
    Enter = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    // Names without a value count up by one, so Number9 is 57; the order matters, and the codes
    // equal the ASCII digits.
    Number0 = 48, Number1, Number2, Number3, Number4, Number5, Number6, Number7, Number8, Number9,
    // Runs to Z = 90, the ASCII capitals; a lower-case character has to be upper-cased before it
    // is cast.
    A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = 112, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
PLATFORM_ENUM_TYPE(VirtualKey, "Windows.System.VirtualKey")

enum class VirtualKeyModifiers : std::uint32_t { None = 0, Control = 1, Menu = 2, Shift = 4, Windows = 8 };
PLATFORM_ENUM_TYPE(VirtualKeyModifiers, "Windows.System.VirtualKeyModifiers")

constexpr VirtualKeyModifiers operator|(VirtualKeyModifiers a, VirtualKeyModifiers b)
{
    return static_cast<VirtualKeyModifiers>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// Compare the result with None to test a flag: Control | Shift is 5, and 5 & Shift gives 4, but 5
// & Menu gives 0.
constexpr VirtualKeyModifiers operator&(VirtualKeyModifiers a, VirtualKeyModifiers b)
{
    return static_cast<VirtualKeyModifiers>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

} // namespace platform::system
