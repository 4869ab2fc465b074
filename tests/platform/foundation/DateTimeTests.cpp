/*
 * Checks that a UTC instant is written as local ISO 8601 text with its offset, and that parsing
 * the text gives the same value back. The TimeZone object must be in place before FromUniversal or
 * Now is called, because the offset is taken from it.
 */
#include "support/TimeZone.h"

#include <platform/foundation/DateTime.h>
#include <platform/foundation/Exceptions.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace platform::foundation;
using namespace std::chrono;

namespace {

using testsupport::TimeZone;

// Ticks come on top of the whole seconds, ten million to the second, so 5000000 is half a second.
DateTime::TimePoint Utc(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks = 0)
{
    return DateTime::TimePoint(sys_days(year(y) / month(mo) / day(d)).time_since_epoch()) + hours(h) + minutes(mi)
        + seconds(s) + DateTime::Ticks(ticks);
}

} // namespace

TEST(DateTimeTests, FormatsLocalTimeWithItsOffset)
{
    struct Case {
        char const* zone;
        DateTime::TimePoint utc;
        char const* expected;
    };
    // In these POSIX zone strings the sign is the reverse of the offset: CET-1 is +01:00. In the
    // second row 23:30 plus one hour is 00:30 the next day, and 1234500 ticks become .12345
    // without trailing zeros. In the last row 02:00 minus 3:30 falls in the year before.
    Case const cases[] = {
        { "UTC0", Utc(2026, 12, 27, 15, 4, 5), "2026-12-27T15:04:05+00:00" },
        { "CET-1CEST,M3.5.0,M10.5.0/3", Utc(2026, 12, 27, 23, 30, 0, 1234500), "2026-12-28T00:30:00.12345+01:00" },
        { "CET-1CEST,M3.5.0,M10.5.0/3", Utc(2026, 7, 1, 12, 0, 0, 1), "2026-07-01T14:00:00.0000001+02:00" },
        { "<-0330>3:30", Utc(2026, 1, 1, 2, 0, 0, 5000000), "2025-12-31T22:30:00.5-03:30" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.expected);
        TimeZone const zone(testCase.zone);
        auto const value = DateTime::FromUniversal(testCase.utc);
        EXPECT_EQ(value.ToIso8601(), testCase.expected);
        EXPECT_EQ(DateTime::ParseIso8601(testCase.expected), value);
    }
}

TEST(DateTimeTests, NowCarriesTheLocalOffset)
{
    TimeZone const zone("<+0545>-5:45");
    // 5 hours and 45 minutes are 5 * 60 + 45 = 345 minutes.
    EXPECT_EQ(DateTime::Now().Offset(), minutes(345));
}

TEST(DateTimeTests, RejectsTextThatIsNotADate)
{
    // A missing time, month 13, 30 February, hour 24, a point without digits, an offset without
    // its colon and trailing text are each refused.
    for (char const* text : { "", "2026-12-27", "2026-13-01T00:00:00+00:00", "2026-02-30T00:00:00+00:00",
             "2026-12-27T24:00:00+00:00", "2026-12-27T10:00:00.+00:00", "2026-12-27T10:00:00+0100",
             "2026-12-27T10:00:00+00:00 trailing" }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DateTime::ParseIso8601(text), ArgumentException);
    }
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-27T10:00:00Z").Offset(), minutes(0));
}
