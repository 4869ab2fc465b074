/*
 * Converts between a wrapping value and a switch's boolean, with one parameter test deciding the
 * direction for both conversions.
 */
#include "BoolToTextWrappingConverter.h"

#include <platform/xaml/TextWrapping.h>

namespace Quillora::Helpers {

namespace foundation = platform::foundation;
using platform::xaml::TextWrapping;

namespace {

// Ordinal: "reverse" leaves the flag clear.
bool IsReverse(foundation::IInspectable const& parameter)
{
    // A parameter that holds no string counts as not reversed.
    auto const text = foundation::TryUnbox<std::string>(parameter);
    return text && *text == "Reverse";
}

} // namespace

foundation::IInspectable BoolToTextWrappingConverter::Convert(
    foundation::IInspectable value, foundation::TypeName, foundation::IInspectable parameter, std::string)
{
    bool const noWrap = foundation::Unbox<TextWrapping>(value) == TextWrapping::NoWrap;
    // The inequality works as an exclusive or: NoWrap gives true without "Reverse" and false with
    // it; the other values give the opposite.
    return foundation::Box(noWrap != IsReverse(parameter));
}

foundation::IInspectable BoolToTextWrappingConverter::ConvertBack(
    foundation::IInspectable value, foundation::TypeName, foundation::IInspectable parameter, std::string)
{
    bool const isOn = foundation::Unbox<bool>(value);
    // Undoes Convert: true without "Reverse" gives NoWrap, true with it gives Wrap. WrapWholeWords
    // therefore comes back as Wrap after a round trip.
    return foundation::Box(isOn == IsReverse(parameter) ? TextWrapping::Wrap : TextWrapping::NoWrap);
}

} // namespace Quillora::Helpers
