/*
 * Supplies the JSON helper's blank test, parsing and dumping, and the StringifyAsync overloads for
 * C strings and null.
 */
#include "Json.h"

namespace Quillora::Helpers {

namespace JsonDetail {

bool IsBlank(std::string_view text)
{
    // An empty text has no other character either, so it counts as blank.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

JsonValue Parse(std::string const& text)
{
    return JsonValue::parse(text);
}

std::string Dump(JsonValue const& json)
{
    return json.dump();
}

} // namespace JsonDetail

platform::foundation::IAsyncOperation<std::string> Json::StringifyAsync(char const* value)
{
    // Constructing a std::string from a null pointer is not allowed, so null becomes an empty
    // optional.
    return StringifyAsync(value ? std::optional<std::string>(value) : std::nullopt);
}

platform::foundation::IAsyncOperation<std::string> Json::StringifyAsync(std::nullptr_t)
{
    return StringifyAsync(std::optional<std::string>());
}

} // namespace Quillora::Helpers
