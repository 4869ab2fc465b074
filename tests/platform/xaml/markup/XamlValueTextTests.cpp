/*
 * Checks the readers that turn attribute text into typed values. Each returns an optional, with
 * nullopt for text it refuses, so the tables hold valid and invalid text side by side and compare
 * the results directly.
 */
#include <platform/xaml/markup/XamlValueText.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace platform;
using namespace platform::xaml;
using namespace platform::xaml::markup;

TEST(XamlValueTextTests, GridLengths)
{
    struct Case {
        char const* text;
        std::optional<GridLength> expected;
    };
    // Surrounding spaces and the letter case of Auto do not matter, and a bare star has weight 1.
    // A negative length is refused.
    Case const cases[] {
        { "Auto", GridLength::Auto() },
        { "auto", GridLength::Auto() },
        { "*", GridLength::Star(1) },
        { "2*", GridLength::Star(2) },
        { "0.5*", GridLength::Star(0.5) },
        { "48", GridLength::Pixels(48) },
        { " 48 ", GridLength::Pixels(48) },
        { "-1", std::nullopt },
        { "2**", std::nullopt },
        { "tall", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadGridLength(c.text), c.expected);
    }
}

TEST(XamlValueTextTests, Thicknesses)
{
    struct Case {
        char const* text;
        std::optional<Thickness> expected;
    };
    // One number sets all four sides; two set left and right, then top and bottom, so "4,2" gives
    // 4, 2, 4, 2. Three numbers or an empty part, as in "4,,2", are refused, but a negative value
    // is allowed.
    Case const cases[] {
        { "4", Thickness { 4, 4, 4, 4 } },
        { "4,2", Thickness { 4, 2, 4, 2 } },
        { "4, 2", Thickness { 4, 2, 4, 2 } },
        { "1,2,3,4", Thickness { 1, 2, 3, 4 } },
        { "1 2 3 4", Thickness { 1, 2, 3, 4 } },
        { "-1.5", Thickness { -1.5, -1.5, -1.5, -1.5 } },
        { "1,2,3", std::nullopt },
        { "4,,2", std::nullopt },
        { "4,", std::nullopt },
        { "wide", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadThickness(c.text), c.expected);
    }
}

TEST(XamlValueTextTests, Colors)
{
    struct Case {
        char const* text;
        std::optional<ui::Color> expected;
    };
    // The digit count picks the form. Eight digits start with alpha and six are opaque; in the
    // short forms each digit is doubled, so #8F80 becomes 88 FF 88 00. Transparent is white with
    // zero alpha.
    Case const cases[] {
        { "#FF0078D7", ui::Color::FromArgb(0xFF, 0x00, 0x78, 0xD7) },
        { "#800078d7", ui::Color::FromArgb(0x80, 0x00, 0x78, 0xD7) },
        { "#0078D7", ui::Color::FromArgb(0xFF, 0x00, 0x78, 0xD7) },
        { "#F80", ui::Color::FromArgb(0xFF, 0xFF, 0x88, 0x00) },
        { "#8F80", ui::Color::FromArgb(0x88, 0xFF, 0x88, 0x00) },
        { "White", ui::Color::FromArgb(0xFF, 0xFF, 0xFF, 0xFF) },
        { "transparent", ui::Color::FromArgb(0x00, 0xFF, 0xFF, 0xFF) },
        { "#GG0000", std::nullopt },
        { "#12345", std::nullopt },
        { "#", std::nullopt },
        { "Chartreuse-ish", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadColor(c.text), c.expected);
    }
}

TEST(XamlValueTextTests, ScalarsAndBooleans)
{
    EXPECT_EQ(ReadBoolean("True"), true);
    EXPECT_EQ(ReadBoolean("false"), false);
    EXPECT_EQ(ReadBoolean("yes"), std::nullopt);
    EXPECT_EQ(ReadInteger("-12"), -12);
    EXPECT_EQ(ReadInteger("+7"), 7);
    EXPECT_EQ(ReadInteger("1.5"), std::nullopt);
    EXPECT_EQ(ReadDouble("1.5"), 1.5);
    // Auto is represented by NaN, which never equals itself, so isnan is needed instead of
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*ReadDouble("Auto")));
    // Too large for a double, whose maximum is about 1.8e308.
    EXPECT_EQ(ReadDouble("1e999"), std::nullopt);
    EXPECT_EQ(ReadDouble("12px"), std::nullopt);
}
