/*
 * Carries an operation from started to finished and wakes whoever waits. Completion ends in
 * Finish, which stores the outcome under the mutex, wakes blocked threads and then runs the
 * registered continuations on the completing thread. ResumeOn brings a waiting coroutine back to
 * its own dispatcher, and FireAndForgetState uses the same continuation list to report errors
 * nobody awaits.
 */
#include "Async.h"

namespace platform::foundation {

namespace detail {

AsyncStatus AsyncStateBase::Status() const
{
    std::lock_guard lock(_mutex);
    if (!_done)
        return AsyncStatus::Started;
    return _error ? AsyncStatus::Error : AsyncStatus::Completed;
}

bool AsyncStateBase::IsDone() const
{
    std::lock_guard lock(_mutex);
    return _done;
}

// The check and the insertion share the lock that Finish holds when it sets _done and takes the
// list, so a continuation is either run by Finish or refused here, never lost in between.
bool AsyncStateBase::OnDone(std::function<void()> continuation)
{
    std::lock_guard lock(_mutex);
    if (_done)
        return false;
    _continuations.push_back(std::move(continuation));
    return true;
}

void AsyncStateBase::Wait() const
{
    std::unique_lock lock(_mutex);
    _doneChanged.wait(lock, [this] { return _done; });
}

std::exception_ptr AsyncStateBase::Error() const
{
    std::lock_guard lock(_mutex);
    return _error;
}

void AsyncStateBase::Fail(std::exception_ptr error)
{
    Finish(std::move(error));
}

// The first outcome wins: a later call returns without touching the stored error or running
// anything.
void AsyncStateBase::Finish(std::exception_ptr error)
{
    std::vector<std::function<void()>> continuations;
    {
        std::lock_guard lock(_mutex);
        if (_done)
            return;
        _done = true;
        _error = std::move(error);
        continuations.swap(_continuations);
    }
    _doneChanged.notify_all();
    // Continuations run outside the lock: they may resume coroutines that
    // start further operations or read this one's result.
    for (auto& continuation : continuations)
        continuation();
}

void AsyncStateBase::RethrowIfFailed() const
{
    std::exception_ptr error;
    {
        std::lock_guard lock(_mutex);
        if (!_done)
            throw InvalidOperationException("The operation has not completed yet.");
        // Copied out so that the lock is released before the exception is thrown.
        error = _error;
    }
    if (error)
        std::rethrow_exception(error);
}

void ResumeOn(std::shared_ptr<Dispatcher> const& dispatcher, std::coroutine_handle<> handle)
{
    // On the right thread but inside another view's work (views can share a
    // thread), the waiter still goes back through its own view's queue.
    if (!dispatcher || (dispatcher->HasThreadAccess() && Dispatcher::Current() == dispatcher))
        handle.resume();
    else
        dispatcher->Post(CoreDispatcherPriority::Normal, [handle] { handle.resume(); });
}

} // namespace detail

void AsyncCompletionSource<void>::SetResult() const
{
    if (_state->IsDone())
        throw InvalidOperationException("The operation has already completed.");
    _state->Complete();
}

void AsyncCompletionSource<void>::SetException(std::exception_ptr error) const
{
    if (_state->IsDone())
        throw InvalidOperationException("The operation has already completed.");
    _state->Fail(std::move(error));
}

void FireAndForgetState(std::shared_ptr<detail::AsyncStateBase> state)
{
    // The dispatcher is captured now because the report may run later on another thread. The
    // captured pointer also keeps the operation's state alive until Finish has taken the list and
    // run it.
    auto report = [state, dispatcher = Dispatcher::Current()] {
        auto error = state->Error();
        if (!error)
            return;
        if (!dispatcher) {
            UnhandledErrors::Report(error);
        } else if (dispatcher->HasThreadAccess()) {
            dispatcher->ReportUnhandledException(error);
        } else {
            dispatcher->Post(CoreDispatcherPriority::High,
                [dispatcher, error] { dispatcher->ReportUnhandledException(error); });
        }
    };
    // False means the operation had already finished, so the report runs here instead.
    auto const pending = state->OnDone(report);
    if (!pending)
        report();
}

IAsyncAction Delay(Dispatcher::Duration delay)
{
    auto const dispatcher = Dispatcher::Current();
    if (!dispatcher)
        throw InvalidOperationException("Delay needs a dispatcher on the calling thread.");
    AsyncCompletionSource<void> source;
    // The copied source shares its state with the returned operation, so the timer completes the
    // very operation the caller holds.
    dispatcher->PostDelayed(delay, [source] { source.SetResult(); });
    return source.Operation();
}

IAsyncAction CompletedAction()
{
    AsyncCompletionSource<void> source;
    source.SetResult();
    return source.Operation();
}

} // namespace platform::foundation
