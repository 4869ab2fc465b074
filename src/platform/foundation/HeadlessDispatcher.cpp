/*
 * Runs posted work only when a caller pumps it, against a virtual clock that AdvanceBy moves. Post
 * and PostDelayed fill the queues and timers, and RunOne, which the other pumping methods build
 * on, moves due timers into a queue and runs one item. One mutex guards the queues, timers, clock,
 * wake count and collected errors, and it is released before work runs.
 */
#include "HeadlessDispatcher.h"

namespace platform::foundation {

// HasThreadAccess compares against this thread, so construct the dispatcher on the thread that
// will pump it.
HeadlessDispatcher::HeadlessDispatcher()
    : _thread(std::this_thread::get_id())
    , _now(Clock::time_point {} + std::chrono::hours(1))
{
}

void HeadlessDispatcher::Post(CoreDispatcherPriority priority, std::function<void()> work)
{
    {
        std::lock_guard lock(_mutex);
        _queues[static_cast<int>(priority)].push_back(std::move(work));
    }
    _posted.notify_all();
}

void HeadlessDispatcher::PostDelayed(Duration delay, std::function<void()> work)
{
    {
        std::lock_guard lock(_mutex);
        // A negative delay counts as zero, which makes the work due at the next RunOne.
        _timers.emplace(_now + std::max(delay, Duration::zero()), std::move(work));
    }
    _posted.notify_all();
}

Dispatcher::Clock::time_point HeadlessDispatcher::Now() const
{
    std::lock_guard lock(_mutex);
    return _now;
}

bool HeadlessDispatcher::HasThreadAccess() const
{
    return std::this_thread::get_id() == _thread;
}

void HeadlessDispatcher::ReportUnhandledException(std::exception_ptr error)
{
    std::lock_guard lock(_mutex);
    _unhandled.push_back(std::move(error));
}

bool HeadlessDispatcher::RunOne()
{
    std::function<void()> work;
    {
        std::lock_guard lock(_mutex);
        // Timers that are due join the queue at Normal priority.
        while (!_timers.empty() && _timers.begin()->first <= _now) {
            _queues[static_cast<int>(CoreDispatcherPriority::Normal)].push_back(std::move(_timers.begin()->second));
            _timers.erase(_timers.begin());
        }
        // The first queue with work wins, so the order of _queues decides the priority.
        for (auto& [priority, queue] : _queues) {
            if (!queue.empty()) {
                work = std::move(queue.front());
                queue.pop_front();
                break;
            }
        }
    }
    if (!work)
        return false;
    // The work runs unlocked, so it may post more, and it sees this dispatcher as
    // Dispatcher::Current.
    CurrentScope const scope(std::static_pointer_cast<Dispatcher>(shared_from_this()));
    work();
    return true;
}

std::size_t HeadlessDispatcher::RunUntilIdle(std::size_t maxSteps)
{
    std::size_t steps = 0;
    while (RunOne()) {
        if (++steps >= maxSteps)
            throw InvalidOperationException("HeadlessDispatcher: still busy after the step limit");
    }
    return steps;
}

// Steps from timer to timer, so work sees the clock at its due time. With timers at 10 and 30 ms,
// advancing by 20 ms runs the first at 10, then sets the clock to 20 and leaves the second. A
// timer added on the way also runs if due by the target.
void HeadlessDispatcher::AdvanceBy(Duration duration)
{
    Clock::time_point target;
    {
        std::lock_guard lock(_mutex);
        target = _now + duration;
    }
    for (;;) {
        RunUntilIdle();
        std::lock_guard lock(_mutex);
        if (_timers.empty() || _timers.begin()->first > target) {
            _now = target;
            break;
        }
        _now = std::max(_now, _timers.begin()->first);
    }
    RunUntilIdle();
}

void HeadlessDispatcher::PumpUntil(std::function<bool()> const& done, std::chrono::milliseconds timeout)
{
    // The deadline is in real time; the virtual clock is not advanced here, so waiting alone never
    // makes a later timer due.
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Read before the check, so a completion between the check and the
        // wait is not missed.
        std::uint64_t wakesBefore;
        {
            std::lock_guard lock(_mutex);
            wakesBefore = _wakes;
        }
        RunUntilIdle();
        if (done())
            return;
        std::unique_lock lock(_mutex);
        auto const hasWork = [this, wakesBefore] {
            if (_wakes != wakesBefore)
                return true;
            for (auto const& [priority, queue] : _queues) {
                if (!queue.empty())
                    return true;
            }
            return !_timers.empty() && _timers.begin()->first <= _now;
        };
        if (!_posted.wait_until(lock, deadline, hasWork)) {
            // RunUntilIdle takes the mutex itself, so it must be released before the last attempt.
            lock.unlock();
            RunUntilIdle();
            if (done())
                return;
            throw InvalidOperationException("HeadlessDispatcher: the operation did not complete in time");
        }
    }
}

// Ends the wait in PumpUntil without posting work: the changed count satisfies its condition, and
// done is then checked again.
void HeadlessDispatcher::Wake()
{
    {
        std::lock_guard lock(_mutex);
        ++_wakes;
    }
    _posted.notify_all();
}

std::vector<std::exception_ptr> HeadlessDispatcher::TakeUnhandledExceptions()
{
    std::lock_guard lock(_mutex);
    return std::exchange(_unhandled, {});
}

std::size_t HeadlessDispatcher::PendingCount() const
{
    std::lock_guard lock(_mutex);
    // Timers count even when they are not yet due.
    std::size_t count = _timers.size();
    for (auto const& [priority, queue] : _queues)
        count += queue.size();
    return count;
}

} // namespace platform::foundation
