#pragma once

#include "Object.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace platform::foundation {

class IAsyncAction;

enum class CoreDispatcherPriority { Idle = -2, Low = -1, Normal = 0, High = 1 };

// A queue of work that runs on one thread (the user-interface thread of a
// view). Post may be called from any thread; the work runs on the dispatcher's
// thread, higher priorities first, in posting order within a priority.
class Dispatcher : public Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Core.CoreDispatcher", Object)

    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::nanoseconds;

    virtual void Post(CoreDispatcherPriority priority, std::function<void()> work) = 0;
    // Runs the work once the dispatcher's clock has advanced by the delay.
    virtual void PostDelayed(Duration delay, std::function<void()> work) = 0;
    // The dispatcher's own clock: real time on the desktop, virtual time headless.
    virtual Clock::time_point Now() const = 0;
    // True on the thread that runs this dispatcher's work.
    virtual bool HasThreadAccess() const = 0;

    // An exception that escaped work nobody awaits arrives here, on this
    // dispatcher's thread. The default hands it to the process-wide handler.
    virtual void ReportUnhandledException(std::exception_ptr error);

    // Runs the work on this dispatcher; completes after it ran (with its failure).
    IAsyncAction RunAsync(CoreDispatcherPriority priority, std::function<void()> work);

    // The dispatcher of the calling thread, or null on a thread without one
    // (a thread-pool thread).
    static std::shared_ptr<Dispatcher> Current();

    // Makes a dispatcher current on this thread for the scope's lifetime.
    class CurrentScope {
    public:
        explicit CurrentScope(std::shared_ptr<Dispatcher> dispatcher);
        CurrentScope(CurrentScope const&) = delete;
        CurrentScope& operator=(CurrentScope const&) = delete;
        ~CurrentScope();

    private:
        std::shared_ptr<Dispatcher> _previous;
    };
};

// The application's path for exceptions that nobody awaited. Where no handler
// is set, the exception is written to standard error and the process ends, as
// an unhandled exception of the user-interface thread would.
class UnhandledErrors {
public:
    using Handler = std::function<void(std::exception_ptr)>;
    // Returns the handler it replaces.
    static Handler SetHandler(Handler handler);
    static void Report(std::exception_ptr error);
};

// Text for an exception pointer, for messages: "what()" or a placeholder.
std::string DescribeException(std::exception_ptr const& error);

} // namespace platform::foundation
