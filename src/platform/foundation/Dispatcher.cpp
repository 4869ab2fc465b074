/*
 * Tracks which dispatcher is current on each thread, turns posted work into an awaitable action,
 * and routes exceptions nobody awaited to one process-wide handler. The base dispatcher forwards
 * its unhandled errors there, while a failure of work given to RunAsync goes to the returned
 * action instead.
 */
#include "Dispatcher.h"

#include "Async.h"

#include <cstdio>
#include <mutex>

namespace platform::foundation {

namespace {

thread_local std::shared_ptr<Dispatcher> currentDispatcher;

std::mutex& HandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

UnhandledErrors::Handler& TheHandler()
{
    static UnhandledErrors::Handler handler;
    return handler;
}

} // namespace

std::shared_ptr<Dispatcher> Dispatcher::Current()
{
    return currentDispatcher;
}

// Scopes nest by keeping the dispatcher they replace, so they must end in reverse order on the
// thread that opened them.
Dispatcher::CurrentScope::CurrentScope(std::shared_ptr<Dispatcher> dispatcher)
    : _previous(std::exchange(currentDispatcher, std::move(dispatcher)))
{
}

Dispatcher::CurrentScope::~CurrentScope()
{
    currentDispatcher = std::move(_previous);
}

void Dispatcher::ReportUnhandledException(std::exception_ptr error)
{
    UnhandledErrors::Report(std::move(error));
}

IAsyncAction Dispatcher::RunAsync(CoreDispatcherPriority priority, std::function<void()> work)
{
    AsyncCompletionSource<void> source;
    Post(priority, [source, work = std::move(work)] {
        try {
            work();
            source.SetResult();
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return source.Operation();
}

UnhandledErrors::Handler UnhandledErrors::SetHandler(Handler handler)
{
    std::lock_guard lock(HandlerMutex());
    return std::exchange(TheHandler(), std::move(handler));
}

void UnhandledErrors::Report(std::exception_ptr error)
{
    // Copied under the lock but called after it, so a handler may itself call SetHandler without
    // deadlock.
    Handler handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = TheHandler();
    }
    if (handler) {
        handler(std::move(error));
        return;
    }
    std::fprintf(stderr, "quillora: unhandled exception: %s\n", DescribeException(error).c_str());
    std::fflush(stderr);
    std::terminate();
}

std::string DescribeException(std::exception_ptr const& error)
{
    // Rethrowing a null pointer is undefined, so that case is answered first.
    if (!error)
        return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (std::exception const& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace platform::foundation
