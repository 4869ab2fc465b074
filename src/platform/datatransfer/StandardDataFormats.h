#pragma once

#include <string>

namespace platform::datatransfer {

// The format ids of the common kinds of data.
class StandardDataFormats {
public:
    static std::string const& Text();
    static std::string const& ApplicationLink();
    static std::string const& Bitmap();
    static std::string const& Html();
    static std::string const& Rtf();
    static std::string const& StorageItems();
    static std::string const& WebLink();
};

} // namespace platform::datatransfer
