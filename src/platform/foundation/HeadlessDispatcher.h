#pragma once

#include "Async.h"
#include "Dispatcher.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::foundation {

// A dispatcher for tests and headless runs: a queue on the thread that pumps it,
// with a virtual clock that only moves when told to, so "three seconds later"
// needs no sleeping. Work may be posted from any thread.
class HeadlessDispatcher final : public Dispatcher {
public:
    PLATFORM_OBJECT_TYPE("Platform.HeadlessDispatcher", Dispatcher)

    // Binds the dispatcher to the calling thread; that thread pumps it.
    HeadlessDispatcher();

    void Post(CoreDispatcherPriority priority, std::function<void()> work) override;
    void PostDelayed(Duration delay, std::function<void()> work) override;
    Clock::time_point Now() const override;
    bool HasThreadAccess() const override;
    void ReportUnhandledException(std::exception_ptr error) override;

    // Runs queued work (timers not yet due stay) until the queue is empty or
    // `maxSteps` items ran; returns the number run. Throws when the limit is
    // hit, so a test that would spin forever fails instead.
    std::size_t RunUntilIdle(std::size_t maxSteps = 100000);

    // Moves the virtual clock forward, running due timers and queued work in
    // time order along the way.
    void AdvanceBy(Duration duration);

    // Pumps until the operation is done, waiting (in real time, at most
    // `timeout`) for work posted from other threads, such as thread-pool
    // results. Throws when the timeout passes first.
    template<class Operation>
    auto Wait(Operation const& operation, std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        // An operation completed on another thread without queuing anything
        // here still wakes the pump.
        std::weak_ptr<HeadlessDispatcher> weak = std::static_pointer_cast<HeadlessDispatcher>(shared_from_this());
        operation.Completed([weak] {
            if (auto const self = weak.lock())
                self->Wake();
        });
        PumpUntil([&] { return operation.IsDone(); }, timeout);
        return operation.GetResults();
    }
    void PumpUntil(std::function<bool()> const& done, std::chrono::milliseconds timeout);
    // Wakes a pump that waits for work from other threads.
    void Wake();

    // Exceptions of work that nobody awaited, in the order they arrived.
    std::vector<std::exception_ptr> TakeUnhandledExceptions();
    std::size_t PendingCount() const;

private:
    bool RunOne();

    std::thread::id _thread;
    mutable std::mutex _mutex;
    std::condition_variable _posted;
    std::map<int, std::deque<std::function<void()>>, std::greater<>> _queues;
    std::multimap<Clock::time_point, std::function<void()>> _timers;
    Clock::time_point _now;
    std::vector<std::exception_ptr> _unhandled;
    std::uint64_t _wakes = 0;
};

} // namespace platform::foundation
