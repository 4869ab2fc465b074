#pragma once

#include "../foundation/PropertyValue.h"

namespace platform::xaml {

enum class GridUnitType { Auto = 0, Pixel = 1, Star = 2 };
PLATFORM_ENUM_TYPE(GridUnitType, "Windows.UI.Xaml.GridUnitType")

// The size of a grid row or column: Auto, a number of pixels, or a share ("2*").
struct GridLength {
    double Value = 1;
    xaml::GridUnitType GridUnitType = xaml::GridUnitType::Star;

    bool operator==(GridLength const&) const = default;
    bool IsAuto() const { return GridUnitType == xaml::GridUnitType::Auto; }
    bool IsStar() const { return GridUnitType == xaml::GridUnitType::Star; }
    bool IsAbsolute() const { return GridUnitType == xaml::GridUnitType::Pixel; }

    static GridLength Auto() { return { 1, xaml::GridUnitType::Auto }; }
    static GridLength Pixels(double value) { return { value, xaml::GridUnitType::Pixel }; }
    static GridLength Star(double value = 1) { return { value, xaml::GridUnitType::Star }; }
};

} // namespace platform::xaml

namespace platform::foundation {
PLATFORM_PRIMITIVE_TYPE(xaml::GridLength, "Windows.UI.Xaml.GridLength")
} // namespace platform::foundation
