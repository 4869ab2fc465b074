/*
 * Checks how a text-wrapping mode becomes an on/off value and back again. One table of converter
 * parameters feeds both conversion tests, which cross it with their inputs and work out the
 * expected result from the reverse flag instead of listing it. The last test covers inputs of the
 * wrong kind. Values travel boxed, so a result is unboxed to its exact type before it is compared.
 */
#include <quillora/Helpers/BoolToTextWrappingConverter.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/TextWrapping.h>

#include <gtest/gtest.h>

#include <string>

using Quillora::Helpers::BoolToTextWrappingConverter;
using platform::xaml::TextWrapping;
namespace foundation = platform::foundation;

namespace {

struct Parameter {
    char const* Name;
    foundation::IInspectable Value;
    bool Reverse;
};

// Only the exact text "Reverse" reverses; any other parameter, or none, does not.
std::vector<Parameter> Parameters()
{
    return { { "none", nullptr, false }, { "Reverse", foundation::Box("Reverse"), true },
        { "lower case", foundation::Box("reverse"), false }, { "padded", foundation::Box(" Reverse"), false },
        { "not a text", foundation::Box(true), false } };
}

} // namespace

TEST(BoolToTextWrappingConverterTests, ConvertIsOnForNoWrapUnlessReversed)
{
    BoolToTextWrappingConverter converter;
    for (auto const& parameter : Parameters()) {
        for (auto const wrapping : { TextWrapping::NoWrap, TextWrapping::Wrap, TextWrapping::WrapWholeWords }) {
            SCOPED_TRACE(std::string(parameter.Name) + ", wrapping " + std::to_string(static_cast<int>(wrapping)));
            // The inequality of two bools acts as an exclusive or: NoWrap with "Reverse" is true
            // != true, so false, while Wrap with "Reverse" is false != true, so true.
            bool const expected = (wrapping == TextWrapping::NoWrap) != parameter.Reverse;
            auto const result = converter.Convert(foundation::Box(wrapping), {}, parameter.Value, "en-US");
            EXPECT_EQ(foundation::Unbox<bool>(result), expected);
        }
    }
}

TEST(BoolToTextWrappingConverterTests, ConvertBackGivesWrapWhenTheSwitchEqualsTheReverseFlag)
{
    BoolToTextWrappingConverter converter;
    for (auto const& parameter : Parameters()) {
        for (bool const isOn : { false, true }) {
            SCOPED_TRACE(std::string(parameter.Name) + (isOn ? ", on" : ", off"));
            // Undoes the rule for Convert: on without reversal gives NoWrap, on with "Reverse"
            // gives Wrap. WrapWholeWords is not among the results, so a round trip that starts
            // from it ends at Wrap.
            auto const expected = isOn == parameter.Reverse ? TextWrapping::Wrap : TextWrapping::NoWrap;
            auto const result = converter.ConvertBack(foundation::Box(isOn), {}, parameter.Value, "");
            EXPECT_EQ(foundation::Unbox<TextWrapping>(result), expected);
        }
    }
}

TEST(BoolToTextWrappingConverterTests, AValueOfTheWrongKindIsACastErrorAndNoneANullReference)
{
    BoolToTextWrappingConverter converter;
    auto const reverse = foundation::Box("Reverse");
    EXPECT_THROW(converter.Convert(foundation::Box(true), {}, reverse, ""), foundation::InvalidCastException);
    // A bare integer does not pass for the enumeration; the box has to hold the enumeration type
    // itself.
    EXPECT_THROW(converter.Convert(foundation::Box(std::int32_t { 2 }), {}, nullptr, ""), foundation::InvalidCastException);
    EXPECT_THROW(converter.Convert(nullptr, {}, reverse, ""), foundation::NullReferenceException);
    EXPECT_THROW(converter.ConvertBack(foundation::Box(TextWrapping::Wrap), {}, reverse, ""),
        foundation::InvalidCastException);
    EXPECT_THROW(converter.ConvertBack(nullptr, {}, nullptr, ""), foundation::NullReferenceException);
}
