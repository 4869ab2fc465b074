#pragma once

#include "JsonConversions.h"

#include <platform/foundation/Async.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/ThreadPool.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Quillora::Helpers {

namespace JsonDetail {

// True when the text holds nothing but JSON whitespace (or nothing at all).
bool IsBlank(std::string_view text);
// Exactly one JSON value; whitespace may follow it, a second value may not.
JsonValue Parse(std::string const& text);
// Compact: no line breaks, no spaces between tokens.
std::string Dump(JsonValue const& json);

template<class T>
T ToObject(std::string const& text)
{
    if constexpr (CanBeAbsent<T>) {
        if (IsBlank(text))
            return T {};
    }
    return Read<T>(Parse(text));
}

template<class T>
std::string Stringify(T const& value)
{
    JsonValue json;
    Write(json, value);
    return Dump(json);
}

} // namespace JsonDetail

// Converts values to JSON text and back, in the forms of JsonConversions.h.
// Each conversion is one work item on the thread pool; the awaiting coroutine
// resumes on the dispatcher it waited on. A failed conversion fails the
// operation with the JSON library's own error, unwrapped.
class Json {
public:
    // An absent text is an argument-null error naming "value". A text without
    // any JSON value (empty, or whitespace only) reads as absent for a T that
    // can be absent (std::optional, std::shared_ptr, a type descriptor) and
    // fails for any other T, an enumeration among them.
    template<class T>
    static platform::foundation::IAsyncOperation<T> ToObjectAsync(std::optional<std::string> value)
    {
        if (!value)
            throw platform::foundation::ArgumentNullException("value");
        // Named, not a temporary of the co_await expression: g++ 12 mishandles
        // the lambda's captures there.
        auto work = [text = std::move(*value)] { return JsonDetail::ToObject<T>(text); };
        platform::foundation::IAsyncOperation<T> operation = platform::foundation::ThreadPool::RunAsync(std::move(work));
        T result = co_await operation;
        co_return result;
    }

    // Any value of a kind in JsonConversions.h; an absent one gives "null". The
    // value is moved into the work item, so an object behind a shared pointer
    // must not change until the operation completes.
    template<class T>
    static platform::foundation::IAsyncOperation<std::string> StringifyAsync(T value)
    {
        auto work = [value = std::move(value)] { return JsonDetail::Stringify(value); };
        platform::foundation::IAsyncOperation<std::string> operation
            = platform::foundation::ThreadPool::RunAsync(std::move(work));
        std::string text = co_await operation;
        co_return text;
    }

    // The characters are copied before the work item runs; null gives "null".
    static platform::foundation::IAsyncOperation<std::string> StringifyAsync(char const* value);
    // "null". Not a coroutine: g++ 12 miscompiles a coroutine with a
    // std::nullptr_t parameter.
    static platform::foundation::IAsyncOperation<std::string> StringifyAsync(std::nullptr_t);
};

} // namespace Quillora::Helpers
