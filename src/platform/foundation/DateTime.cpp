/*
 * Turns moments into local date-times, and those into ISO 8601 text and back. A value holds the
 * universal time plus an offset: writing adds the offset to get the clock reading, parsing
 * subtracts it again. Parsing moves a small cursor over the text strictly left to right, and a
 * mismatch at any step ends in the same argument error.
 */
#include "DateTime.h"

#include "Exceptions.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace platform::foundation {

DateTime DateTime::Now()
{
    return FromUniversal(std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now()));
}

DateTime DateTime::FromUniversal(TimePoint universalTime)
{
    // Floor, not truncation, keeps moments before 1970 right: -0.5 s belongs to second -1, not 0.
    auto const seconds = std::chrono::floor<std::chrono::seconds>(universalTime).time_since_epoch().count();
    std::time_t const time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    // tm_gmtoff is in seconds, so 3600 becomes 60 minutes; leftover seconds of an offset are
    // dropped.
    return DateTime(universalTime, std::chrono::minutes(local.tm_gmtoff / 60));
}

std::string DateTime::ToIso8601() const
{
    using namespace std::chrono;
    auto const local = _universal + _offset;
    // Flooring keeps inDay from zero to under 24 hours even before 1970, so the time fields are
    // never negative.
    auto const days = floor<std::chrono::days>(local);
    year_month_day const date { sys_days(days) };
    auto const inDay = local - days;
    hh_mm_ss<Ticks> const time { inDay };

    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    std::string text(buffer, static_cast<std::size_t>(length));

    auto fraction = time.subseconds().count();
    if (fraction != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string_view view(digits, 7);
        // The fraction is not zero here, so the loop stops at a digit: 1230000 ticks give .123,
        // and 50 ticks, padded to 0000050, give .000005.
        while (view.back() == '0')
            view.remove_suffix(1);
        text += '.';
        text += view;
    }

    auto const offsetMinutes = _offset.count();
    // The sign is printed apart from the hours, since -30 minutes has hour 00 and would lose it;
    // -330 gives -05:30.
    auto const magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    length = std::snprintf(buffer, sizeof buffer, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
        static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    text.append(buffer, static_cast<std::size_t>(length));
    return text;
}

namespace {

// Cursor over the text being parsed. _position never passes the end, so the subtraction in Digits
// cannot wrap.
class Reader {
public:
    explicit Reader(std::string_view text)
        : _text(text)
    {
    }

    int Digits(std::size_t count)
    {
        if (_text.size() - _position < count)
            Fail();
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            char const c = _text[_position++];
            if (c < '0' || c > '9')
                Fail();
            value = value * 10 + (c - '0');
        }
        return value;
    }
    void Expect(char c)
    {
        if (!Accept(c))
            Fail();
    }
    // Steps over the character only on a match, so the caller can try an alternative at the same
    // place.
    bool Accept(char c)
    {
        if (_position < _text.size() && _text[_position] == c) {
            ++_position;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return _position == _text.size(); }
    bool AtDigit() const { return _position < _text.size() && _text[_position] >= '0' && _text[_position] <= '9'; }
    [[noreturn]] void Fail() const
    {
        throw ArgumentException("Not a date and time in ISO 8601 form: \"" + std::string(_text) + "\"", "text");
    }

private:
    std::string_view _text;
    std::size_t _position = 0;
};

} // namespace

DateTime DateTime::ParseIso8601(std::string_view text)
{
    using namespace std::chrono;
    Reader reader(text);
    int const year = reader.Digits(4);
    reader.Expect('-');
    unsigned const month = static_cast<unsigned>(reader.Digits(2));
    reader.Expect('-');
    unsigned const day = static_cast<unsigned>(reader.Digits(2));
    reader.Expect('T');
    int const hour = reader.Digits(2);
    reader.Expect(':');
    int const minute = reader.Digits(2);
    reader.Expect(':');
    int const second = reader.Digits(2);
    std::int64_t fraction = 0;
    if (reader.Accept('.')) {
        int digits = 0;
        while (reader.AtDigit()) {
            int const digit = reader.Digits(1);
            // Digits after the seventh are read but dropped, so the value is cut, not rounded.
            if (digits < 7) {
                fraction = fraction * 10 + digit;
                ++digits;
            }
        }
        if (digits == 0)
            reader.Fail();
        // Scales a short fraction up to ticks: .5 reads as 5, and six more steps make it 5000000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    minutes offset { 0 };
    if (reader.Accept('Z')) {
    } else if (!reader.AtEnd()) {
        int sign = 1;
        if (reader.Accept('-'))
            sign = -1;
        else
            reader.Expect('+');
        int const offsetHours = reader.Digits(2);
        reader.Expect(':');
        int const offsetMinutes = reader.Digits(2);
        if (offsetHours > 14 || offsetMinutes > 59)
            reader.Fail();
        offset = minutes(sign * (offsetHours * 60 + offsetMinutes));
    }
    if (!reader.AtEnd())
        reader.Fail();

    year_month_day const date { std::chrono::year(year), std::chrono::month(month), std::chrono::day(day) };
    // Rejects dates such as 30 February before the conversion below, as well as hour 24 and second
    // 60.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        reader.Fail();
    auto const local = TimePoint(sys_days(date).time_since_epoch()) + hours(hour) + minutes(minute) + seconds(second)
        + Ticks(fraction);
    return DateTime(local - offset, offset);
}

} // namespace platform::foundation
