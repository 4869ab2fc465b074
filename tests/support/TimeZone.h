/*
 * Switches the process's time zone for a scope, so scopes must end in reverse order.
 */
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

// Sets TZ for the scope and restores it afterwards.
class TimeZone {
public:
    explicit TimeZone(char const* zone)
    {
        // Copied, because setenv may invalidate the returned pointer. No value means TZ was unset,
        // which differs from empty.
        if (auto const* old = std::getenv("TZ"))
            _previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    TimeZone(TimeZone const&) = delete;
    TimeZone& operator=(TimeZone const&) = delete;
    ~TimeZone()
    {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _previous;
};

} // namespace testsupport
