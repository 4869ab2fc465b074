/*
 * Runs queued functions on a fixed set of worker threads that share one locked queue. The first
 * Queue call starts the pool; a worker sleeps until work arrives, takes the oldest item and runs
 * it. Destroying the pool lets the workers empty the queue, then joins them.
 */
#include "ThreadPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::foundation {

namespace {

thread_local bool onPoolThread = false;

class Pool {
public:
    Pool()
    {
        // An unknown core count is reported as 0 and gives 2 workers; 16 cores give 8.
        auto const count = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < count; ++i)
            _threads.emplace_back([this] { Run(); });
    }
    ~Pool()
    {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        for (auto& thread : _threads)
            thread.join();
    }

    void Queue(std::function<void()> work)
    {
        {
            std::lock_guard lock(_mutex);
            _work.push_back(std::move(work));
        }
        _changed.notify_one();
    }

private:
    void Run()
    {
        onPoolThread = true;
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(_mutex);
                _changed.wait(lock, [this] { return _stopping || !_work.empty(); });
                // Empty here means stopping, so work still queued at shutdown runs first.
                if (_work.empty())
                    return;
                work = std::move(_work.front());
                _work.pop_front();
            }
            // Runs unlocked, so work may queue more. It must not throw: an exception leaving a
            // thread ends the process.
            work();
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _work;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

void ThreadPool::Queue(std::function<void()> work)
{
    ThePool().Queue(std::move(work));
}

bool ThreadPool::IsPoolThread()
{
    return onPoolThread;
}

} // namespace platform::foundation
