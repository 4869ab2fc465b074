#pragma once

#include "Dispatcher.h"
#include "Exceptions.h"

#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform::foundation {

enum class AsyncStatus { Started = 0, Completed = 1, Canceled = 2, Error = 3 };

namespace detail {

// The shared state of one asynchronous operation: its outcome and whoever
// waits for it. Completion happens once; waiters registered before it run on
// the completing thread, right after the outcome is stored.
class AsyncStateBase {
public:
    AsyncStatus Status() const;
    bool IsDone() const;
    // Registers the continuation; false (and nothing registered) when the
    // operation is already done, so the caller continues by itself.
    bool OnDone(std::function<void()> continuation);
    // Blocks the calling thread until the operation is done.
    void Wait() const;
    std::exception_ptr Error() const;

    void Fail(std::exception_ptr error);

protected:
    void Finish(std::exception_ptr error);
    void RethrowIfFailed() const;

    mutable std::mutex _mutex;
    mutable std::condition_variable _doneChanged;

private:
    bool _done = false;
    std::exception_ptr _error;
    std::vector<std::function<void()>> _continuations;
};

template<class T>
class AsyncState : public AsyncStateBase {
public:
    void Complete(T value)
    {
        {
            std::lock_guard lock(_mutex);
            _value.emplace(std::move(value));
        }
        Finish(nullptr);
    }
    // The result, or the failure rethrown. Only valid once done.
    T Result() const
    {
        RethrowIfFailed();
        std::lock_guard lock(_mutex);
        return *_value;
    }
    T TakeResult()
    {
        RethrowIfFailed();
        std::lock_guard lock(_mutex);
        return std::move(*_value);
    }
    // Used by the coroutine promise: the value is stored at co_return and the
    // operation completes only once the coroutine frame is gone.
    void StoreValue(T value)
    {
        std::lock_guard lock(_mutex);
        _value.emplace(std::move(value));
    }
    void StoreError(std::exception_ptr error) { _pendingError = std::move(error); }
    void FinishStored() { Finish(std::exchange(_pendingError, nullptr)); }

private:
    std::optional<T> _value;
    std::exception_ptr _pendingError;
};

template<>
class AsyncState<void> : public AsyncStateBase {
public:
    void Complete() { Finish(nullptr); }
    void Result() const { RethrowIfFailed(); }
    void TakeResult() const { RethrowIfFailed(); }
    void StoreError(std::exception_ptr error) { _pendingError = std::move(error); }
    void FinishStored() { Finish(std::exchange(_pendingError, nullptr)); }

private:
    std::exception_ptr _pendingError;
};

// Resumes a waiting coroutine on the dispatcher that was current when it began
// to wait: at once when the completing thread is that dispatcher's (or when the
// waiter had none), else through the dispatcher's queue.
void ResumeOn(std::shared_ptr<Dispatcher> const& dispatcher, std::coroutine_handle<> handle);

template<class T>
struct StateAwaiter {
    std::shared_ptr<AsyncState<T>> state;

    bool await_ready() const { return state->IsDone(); }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        return state->OnDone([handle, dispatcher = Dispatcher::Current()] { ResumeOn(dispatcher, handle); });
    }
    T await_resume() { return state->TakeResult(); }
};

// Completes the operation after the coroutine frame has been destroyed, so the
// callee's locals are gone before any waiter runs.
template<class T>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template<class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const noexcept
    {
        auto state = std::move(handle.promise().state);
        handle.destroy();
        state->FinishStored();
    }
    void await_resume() const noexcept { }
};

} // namespace detail

template<class T>
class IAsyncOperation;

// An asynchronous operation with a result. As a coroutine it starts at once and
// runs on the caller's thread until its first wait. Copies share one operation.
template<class T>
class IAsyncOperation {
public:
    using State = detail::AsyncState<T>;

    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();

        IAsyncOperation get_return_object() { return IAsyncOperation(state); }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        detail::FinalAwaiter<T> final_suspend() const noexcept { return {}; }
        void return_value(T value) { state->StoreValue(std::move(value)); }
        void unhandled_exception() { state->StoreError(std::current_exception()); }
    };

    IAsyncOperation() = default;
    explicit IAsyncOperation(std::shared_ptr<State> state)
        : _state(std::move(state))
    {
    }

    explicit operator bool() const { return _state != nullptr; }
    AsyncStatus Status() const { return _state->Status(); }
    bool IsDone() const { return _state->IsDone(); }
    std::exception_ptr ErrorCode() const { return _state->Error(); }
    // Calls the handler once the operation is done (at once when it is).
    void Completed(std::function<void()> handler) const
    {
        if (!_state->OnDone(handler))
            handler();
    }
    // The result of a finished operation, or its failure rethrown.
    T GetResults() const { return _state->Result(); }
    // Blocks until done. Never call it on the dispatcher the operation needs.
    T get() const
    {
        _state->Wait();
        return _state->Result();
    }

    detail::StateAwaiter<T> operator co_await() const { return { _state }; }

    std::shared_ptr<State> const& StateForCompletion() const { return _state; }

private:
    std::shared_ptr<State> _state;
};

// An asynchronous operation without a result.
class IAsyncAction {
public:
    using State = detail::AsyncState<void>;

    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();

        IAsyncAction get_return_object() { return IAsyncAction(state); }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        detail::FinalAwaiter<void> final_suspend() const noexcept { return {}; }
        void return_void() const { }
        void unhandled_exception() { state->StoreError(std::current_exception()); }
    };

    IAsyncAction() = default;
    explicit IAsyncAction(std::shared_ptr<State> state)
        : _state(std::move(state))
    {
    }

    explicit operator bool() const { return _state != nullptr; }
    AsyncStatus Status() const { return _state->Status(); }
    bool IsDone() const { return _state->IsDone(); }
    std::exception_ptr ErrorCode() const { return _state->Error(); }
    void Completed(std::function<void()> handler) const
    {
        if (!_state->OnDone(handler))
            handler();
    }
    void GetResults() const { _state->Result(); }
    void get() const
    {
        _state->Wait();
        _state->Result();
    }

    detail::StateAwaiter<void> operator co_await() const { return { _state }; }

    std::shared_ptr<State> const& StateForCompletion() const { return _state; }

private:
    std::shared_ptr<State> _state;
};

// The completing side of an operation that is not a coroutine (a dialog the
// host answers, a timer). Completing twice is an invalid operation.
template<class T>
class AsyncCompletionSource {
public:
    AsyncCompletionSource()
        : _state(std::make_shared<detail::AsyncState<T>>())
    {
    }
    IAsyncOperation<T> Operation() const { return IAsyncOperation<T>(_state); }
    void SetResult(T value) const
    {
        if (_state->IsDone())
            throw InvalidOperationException("The operation has already completed.");
        _state->Complete(std::move(value));
    }
    void SetException(std::exception_ptr error) const
    {
        if (_state->IsDone())
            throw InvalidOperationException("The operation has already completed.");
        _state->Fail(std::move(error));
    }
    bool IsDone() const { return _state->IsDone(); }

private:
    std::shared_ptr<detail::AsyncState<T>> _state;
};

template<>
class AsyncCompletionSource<void> {
public:
    AsyncCompletionSource()
        : _state(std::make_shared<detail::AsyncState<void>>())
    {
    }
    IAsyncAction Operation() const { return IAsyncAction(_state); }
    void SetResult() const;
    void SetException(std::exception_ptr error) const;
    bool IsDone() const { return _state->IsDone(); }

private:
    std::shared_ptr<detail::AsyncState<void>> _state;
};

// Starts nothing: watches an operation that nobody awaits and hands an exception
// escaping it to the unhandled-exception path of the dispatcher that was current
// here (or the process-wide handler where there is none). Never lost silently.
void FireAndForgetState(std::shared_ptr<detail::AsyncStateBase> state);

inline void FireAndForget(IAsyncAction const& operation) { FireAndForgetState(operation.StateForCompletion()); }

template<class T>
void FireAndForget(IAsyncOperation<T> const& operation)
{
    FireAndForgetState(operation.StateForCompletion());
}

// Completes once the current dispatcher's clock has advanced by the delay; the
// wait resumes on that dispatcher. Needs a current dispatcher.
IAsyncAction Delay(Dispatcher::Duration delay);

// Completes at once, with the value; for operations that need no wait.
template<class T>
IAsyncOperation<T> FromResult(T value)
{
    AsyncCompletionSource<T> source;
    source.SetResult(std::move(value));
    return source.Operation();
}

IAsyncAction CompletedAction();

} // namespace platform::foundation
