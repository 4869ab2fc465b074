/*
 * Holds four doubles, zero by default and compared member by member, which serve as the value of
 * the Margin property.
 */
#pragma once

#include "../foundation/PropertyValue.h"

namespace platform::xaml {

struct Thickness {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    bool operator==(Thickness const&) const = default;
};

} // namespace platform::xaml

namespace platform::foundation {
PLATFORM_PRIMITIVE_TYPE(xaml::Thickness, "Windows.UI.Xaml.Thickness")
} // namespace platform::foundation
