#pragma once

#include "Async.h"

#include <functional>
#include <type_traits>

namespace platform::foundation {

// The process's pool of worker threads. A work item runs a function on a pool
// thread; its operation yields the function's value or its failure. A
// coroutine awaiting it resumes on the dispatcher it was waiting on.
class ThreadPool {
public:
    static void Queue(std::function<void()> work);

    template<class Function>
    static auto RunAsync(Function function) -> IAsyncOperation<std::invoke_result_t<Function&>>
        requires(!std::is_void_v<std::invoke_result_t<Function&>>)
    {
        using T = std::invoke_result_t<Function&>;
        AsyncCompletionSource<T> source;
        Queue([source, function = std::move(function)]() mutable {
            // The value is made outside the try, so a failure to deliver it
            // is not mistaken for a failure of the function.
            std::optional<T> value;
            try {
                value.emplace(function());
            } catch (...) {
                source.SetException(std::current_exception());
                return;
            }
            source.SetResult(std::move(*value));
        });
        return source.Operation();
    }

    template<class Function>
    static IAsyncAction RunAsync(Function function)
        requires std::is_void_v<std::invoke_result_t<Function&>>
    {
        AsyncCompletionSource<void> source;
        Queue([source, function = std::move(function)]() mutable {
            try {
                function();
            } catch (...) {
                source.SetException(std::current_exception());
                return;
            }
            source.SetResult();
        });
        return source.Operation();
    }

    // True on a pool thread.
    static bool IsPoolThread();
};

} // namespace platform::foundation
