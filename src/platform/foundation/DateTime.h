#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::foundation {

// A point in time with the offset from UTC of the local time it was read in,
// to a tenth of a microsecond.
class DateTime {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    DateTime() = default;
    DateTime(TimePoint universalTime, std::chrono::minutes offset)
        : _universal(universalTime)
        , _offset(offset)
    {
    }

    // The current local date and time, with the local offset from UTC.
    static DateTime Now();
    // The local date and time of a moment, with the offset in force then.
    static DateTime FromUniversal(TimePoint universalTime);

    TimePoint UniversalTime() const { return _universal; }
    std::chrono::minutes Offset() const { return _offset; }

    // "2026-12-27T16:04:05.1234567+01:00": seconds fraction with its trailing
    // zeros left out (none at all when zero), then the offset.
    std::string ToIso8601() const;
    // Reads that form back; also accepts "Z" for UTC and no offset (taken as
    // UTC). Anything else is an argument error naming the text.
    static DateTime ParseIso8601(std::string_view text);

    // Same moment and same offset.
    bool operator==(DateTime const&) const = default;

private:
    TimePoint _universal {};
    std::chrono::minutes _offset { 0 };
};

} // namespace platform::foundation
