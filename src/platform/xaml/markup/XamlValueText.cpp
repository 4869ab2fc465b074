/*
 * Reads attribute text into booleans, numbers, grid lengths, thicknesses and colours, giving
 * nothing for text that does not fit the form. The readers trim first and keep no state, so they
 * can be called in any order. ReadGridLength and ReadThickness build on ReadDouble and must
 * themselves refuse the NaN it returns for "Auto". Colours come either from hex digits or from a
 * table of names, and both ways end in FromArgb.
 */
#include "XamlValueText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform::xaml::markup {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter as std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

struct NamedColor {
    std::string_view Name;
    // Alpha in the top byte, then red, green and blue.
    std::uint32_t Argb;
};

// The colour names markup uses most; the platform knows more.
constexpr std::array NamedColors {
    NamedColor { "Transparent", 0x00FFFFFF },
    NamedColor { "Black", 0xFF000000 },
    NamedColor { "White", 0xFFFFFFFF },
    NamedColor { "Red", 0xFFFF0000 },
    NamedColor { "Green", 0xFF008000 },
    NamedColor { "Lime", 0xFF00FF00 },
    NamedColor { "Blue", 0xFF0000FF },
    NamedColor { "Yellow", 0xFFFFFF00 },
    NamedColor { "Orange", 0xFFFFA500 },
    NamedColor { "Purple", 0xFF800080 },
    NamedColor { "Gray", 0xFF808080 },
    NamedColor { "DarkGray", 0xFFA9A9A9 },
    NamedColor { "LightGray", 0xFFD3D3D3 },
    NamedColor { "Silver", 0xFFC0C0C0 },
    NamedColor { "Navy", 0xFF000080 },
    NamedColor { "Teal", 0xFF008080 },
    NamedColor { "Maroon", 0xFF800000 },
    NamedColor { "Olive", 0xFF808000 },
    NamedColor { "Cyan", 0xFF00FFFF },
    NamedColor { "Magenta", 0xFFFF00FF },
    NamedColor { "WhiteSmoke", 0xFFF5F5F5 },
    NamedColor { "Gainsboro", 0xFFDCDCDC },
    NamedColor { "CornflowerBlue", 0xFF6495ED },
    NamedColor { "SteelBlue", 0xFF4682B4 },
    NamedColor { "DodgerBlue", 0xFF1E90FF },
};

ui::Color FromArgb(std::uint32_t argb)
{
    // Each cast keeps the lowest eight bits after the shift: 0xFF6495ED gives FF, 64, 95 and ED.
    return ui::Color::FromArgb(static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
        static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb));
}

// Items separated by commas (each trimmed, an empty one kept so the caller
// refuses it) or, without a comma, by blanks.
std::vector<std::string_view> SplitList(std::string_view text)
{
    std::vector<std::string_view> parts;
    // One comma anywhere makes commas the only separators: "1 2,3" gives "1 2" and "3", and
    // ReadDouble then refuses the first. "4," gives "4" and an empty part.
    if (text.find(',') != std::string_view::npos) {
        for (std::size_t at = 0;;) {
            auto const comma = text.find(',', at);
            parts.push_back(Trimmed(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
            if (comma == std::string_view::npos)
                return parts;
            at = comma + 1;
        }
    }
    for (std::size_t at = 0; at < text.size();) {
        // Without a further blank, find_first_of gives npos and min turns it into the end of the
        // text. In a run of blanks end equals at, so no empty part is added.
        auto const end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        if (end > at)
            parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

} // namespace

// The result points into the caller's characters and is valid only as long as they are.
std::string_view Trimmed(std::string_view text)
{
    auto const isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<bool> ReadBoolean(std::string_view text)
{
    text = Trimmed(text);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

std::optional<std::int64_t> ReadInteger(std::string_view text)
{
    text = Trimmed(text);
    // std::from_chars takes a minus sign but no plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12px" stops at the p and gives nothing. A value
    // beyond 64 bits sets error and is refused as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ReadDouble(std::string_view text)
{
    text = Trimmed(text);
    if (EqualsIgnoringCase(text, "Auto") || EqualsIgnoringCase(text, "NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (EqualsIgnoringCase(text, "Infinity"))
        return std::numeric_limits<double>::infinity();
    if (EqualsIgnoringCase(text, "-Infinity"))
        return -std::numeric_limits<double>::infinity();
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also reads "inf", which the isfinite test refuses; infinities come only from
    // the spellings handled above.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<GridLength> ReadGridLength(std::string_view text)
{
    text = Trimmed(text);
    // Must come before ReadDouble, whose NaN for "Auto" would be refused further down.
    if (EqualsIgnoringCase(text, "Auto"))
        return GridLength::Auto();
    // "2*" leaves the factor "2" and gives Star(2); a bare "*" leaves nothing and counts as 1.
    // "Auto*" reads as NaN and is refused, as is a negative factor.
    if (!text.empty() && text.back() == '*') {
        auto const factor = Trimmed(text.substr(0, text.size() - 1));
        if (factor.empty())
            return GridLength::Star(1);
        auto const value = ReadDouble(factor);
        if (!value || std::isnan(*value) || *value < 0)
            return std::nullopt;
        return GridLength::Star(*value);
    }
    auto const pixels = ReadDouble(text);
    if (!pixels || std::isnan(*pixels) || *pixels < 0)
        return std::nullopt;
    return GridLength::Pixels(*pixels);
}

std::optional<Thickness> ReadThickness(std::string_view text)
{
    auto const parts = SplitList(Trimmed(text));
    std::vector<double> values;
    for (auto const part : parts) {
        auto const value = ReadDouble(part);
        // Negative sides are let through, unlike in ReadGridLength; "Auto" is not a side and is
        // refused.
        if (!value || std::isnan(*value))
            return std::nullopt;
        values.push_back(*value);
    }
    // "4,2" becomes 4, 2, 4, 2. Empty text has no parts and, like three values, ends in the
    // default case.
    switch (values.size()) {
    case 1:
        return Thickness { values[0], values[0], values[0], values[0] };
    case 2:
        return Thickness { values[0], values[1], values[0], values[1] };
    case 4:
        return Thickness { values[0], values[1], values[2], values[3] };
    default:
        return std::nullopt;
    }
}

std::optional<ui::Color> ReadColor(std::string_view text)
{
    text = Trimmed(text);
    if (text.starts_with('#')) {
        auto const digits = text.substr(1);
        // Checked up front because the result of std::from_chars below is not looked at. A lone
        // "#" passes here but fails on its length, as do more than eight digits.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        std::uint32_t value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // Short forms repeat each digit: #F80 is #FF8800.
        auto const expand = [](std::uint32_t nibbles, int count) {
            std::uint32_t wide = 0;
            for (int i = count - 1; i >= 0; --i) {
                auto const nibble = (nibbles >> (4 * i)) & 0xF;
                // For F80 wide grows from FF to FF88 to FF8800.
                wide = (wide << 8) | (nibble << 4) | nibble;
            }
            return wide;
        };
        // Eight and four digits carry their own alpha; six and three are made opaque, so #F80 ends
        // as 0xFFFF8800.
        switch (digits.size()) {
        case 8:
            return FromArgb(value);
        case 6:
            return FromArgb(0xFF000000 | value);
        case 4:
            return FromArgb(expand(value, 4));
        case 3:
            return FromArgb(0xFF000000 | expand(value, 3));
        default:
            return std::nullopt;
        }
    }
    for (auto const& named : NamedColors) {
        if (EqualsIgnoringCase(named.Name, text))
            return FromArgb(named.Argb);
    }
    return std::nullopt;
}

} // namespace platform::xaml::markup
