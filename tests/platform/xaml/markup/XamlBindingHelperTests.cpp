/*
 * Checks how ConvertValue turns a boxed value into one of a requested type. The first test feeds
 * it text from a table and either compares the boxed result or expects an exception; the second
 * covers input that needs no parsing. Results are compared by content in the first test and by
 * object identity in the second.
 */
#include "../XamlTestApplication.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/system/VirtualKey.h>
#include <platform/xaml/TextWrapping.h>
#include <platform/xaml/Visibility.h>
#include <platform/xaml/input/ICommand.h>
#include <platform/xaml/markup/XamlBindingHelper.h>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace platform::foundation;
using namespace platform::xaml;
using namespace platform::xaml::markup;

namespace {

using XamlBindingHelperTests = platformtests::XamlTest;

TEST_F(XamlBindingHelperTests, TextBecomesTheValueMarkupWouldMake)
{
    struct Case {
        char const* text;
        Type const& type;
        IInspectable expected; // null: an ArgumentException
    };
    // Enum names match without regard to case, digits stand for the numeric value (2 is Wrap), and
    // a comma list combines flags into one value, here 5. 4000000000 is refused because it exceeds
    // the int32 maximum of 2147483647.
    Case const cases[] {
        { "Wrap", TypeOf<TextWrapping>(), Box(TextWrapping::Wrap) },
        { "wrapwholewords", TypeOf<TextWrapping>(), Box(TextWrapping::WrapWholeWords) },
        { "2", TypeOf<TextWrapping>(), Box(TextWrapping::Wrap) },
        { "Sideways", TypeOf<TextWrapping>(), nullptr },
        { "Collapsed", TypeOf<Visibility>(), Box(Visibility::Collapsed) },
        { "Control, Shift", TypeOf<system::VirtualKeyModifiers>(),
            Box(static_cast<system::VirtualKeyModifiers>(5)) },
        { "True", TypeOf<bool>(), Box(true) },
        { "no", TypeOf<bool>(), nullptr },
        { "1.25", TypeOf<double>(), Box(1.25) },
        { "42", TypeOf<std::int32_t>(), Box(std::int32_t { 42 }) },
        { "4000000000", TypeOf<std::int32_t>(), nullptr },
        { "text", TypeOf<std::string>(), Box("text") },
        { "RelayCommand", input::ICommand::StaticType(), nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.expected) {
            EXPECT_THROW(XamlBindingHelper::ConvertValue(c.type, Box(c.text)), ArgumentException);
            continue;
        }
        auto const converted = XamlBindingHelper::ConvertValue(c.type, Box(c.text));
        ASSERT_TRUE(converted);
        // Equals compares the boxed contents, since the expected value sits in a box of its own;
        // the type name is printed on a mismatch.
        EXPECT_TRUE(converted->Equals(*c.expected)) << converted->GetType().FullName();
    }
}

TEST_F(XamlBindingHelperTests, ValuesOfTheTypeAndNullPassUnchanged)
{
    auto const wrap = Box(TextWrapping::Wrap);
    EXPECT_EQ(XamlBindingHelper::ConvertValue(TypeOf<TextWrapping>(), wrap), wrap);
    EXPECT_EQ(XamlBindingHelper::ConvertValue(input::ICommand::StaticType(), nullptr), nullptr);
    // A boxed int is not formatted into a string; it is refused.
    EXPECT_THROW(XamlBindingHelper::ConvertValue(TypeOf<std::string>(), Box(std::int32_t { 1 })), ArgumentException);
}

} // namespace
