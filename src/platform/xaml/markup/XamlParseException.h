#pragma once

#include "../../foundation/Exceptions.h"

#include <cstddef>
#include <string>

namespace platform::xaml::markup {

// Markup that cannot be loaded: malformed XML, an element or member nobody
// knows, attribute text that the member's type cannot read. The message names
// the file and the line: "Views/MainPage.xaml:12: Unknown element 'Gird'".
class XamlParseException : public foundation::Exception {
public:
    XamlParseException(std::string const& message, std::string file, std::size_t line)
        : Exception(file + ":" + std::to_string(line) + ": " + message)
        , _message(message)
        , _file(std::move(file))
        , _line(line)
    {
    }

    std::string const& Message() const { return _message; }
    std::string const& File() const { return _file; }
    // 1-based; 0 when the fault has no line (the file as a whole).
    std::size_t Line() const { return _line; }

private:
    std::string _message;
    std::string _file;
    std::size_t _line;
};

} // namespace platform::xaml::markup
