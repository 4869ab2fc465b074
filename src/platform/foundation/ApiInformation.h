#pragma once

#include <string>

namespace platform::foundation::metadata {

// Which platform types this device offers, by full name.
class ApiInformation {
public:
    // The status bar exists only where the host has one; the other types the
    // platform implements are always present; unknown names are absent.
    static bool IsTypePresent(std::string const& typeName);
};

} // namespace platform::foundation::metadata
