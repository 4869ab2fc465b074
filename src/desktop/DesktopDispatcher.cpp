#include "DesktopDispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace desktop {

using platform::foundation::CoreDispatcherPriority;

namespace {

std::size_t QueueIndex(CoreDispatcherPriority priority)
{
    switch (priority) {
    case CoreDispatcherPriority::Idle:
        return 0;
    case CoreDispatcherPriority::Low:
        return 1;
    case CoreDispatcherPriority::Normal:
        return 2;
    case CoreDispatcherPriority::High:
        return 3;
    }
    return 2;
}

// After this many items the drain yields to Qt's own events (input,
// painting) and continues in a fresh queued call.
constexpr int MaxItemsPerDrain = 64;

} // namespace

DesktopDispatcher::DesktopDispatcher()
    : _thread(QCoreApplication::instance() ? QCoreApplication::instance()->thread() : QThread::currentThread())
    , _receiver(std::make_unique<QObject>())
{
}

DesktopDispatcher::~DesktopDispatcher() = default;

void DesktopDispatcher::Post(CoreDispatcherPriority priority, std::function<void()> work)
{
    bool schedule = false;
    {
        std::lock_guard lock(_mutex);
        _queues[QueueIndex(priority)].push_back(std::move(work));
        schedule = !_drainScheduled;
        _drainScheduled = true;
    }
    if (schedule) {
        // The receiver lives on the GUI thread, so the call runs there even
        // when posted from a thread-pool thread.
        QMetaObject::invokeMethod(_receiver.get(), [this] { Drain(); }, Qt::QueuedConnection);
    }
}

void DesktopDispatcher::PostDelayed(Duration delay, std::function<void()> work)
{
    if (!HasThreadAccess()) {
        // Qt timers belong to the thread that starts them: start it on the GUI thread.
        Post(CoreDispatcherPriority::Normal,
            [this, delay, work = std::move(work)]() mutable { PostDelayed(delay, std::move(work)); });
        return;
    }
    auto const milliseconds = std::chrono::ceil<std::chrono::milliseconds>(delay).count();
    QTimer::singleShot(static_cast<int>(std::max<long long>(0, milliseconds)), Qt::PreciseTimer, _receiver.get(),
        [this, work = std::move(work)] { Run(work); });
}

DesktopDispatcher::Clock::time_point DesktopDispatcher::Now() const
{
    return Clock::now();
}

bool DesktopDispatcher::HasThreadAccess() const
{
    return QThread::currentThread() == _thread;
}

void DesktopDispatcher::Drain()
{
    for (int ran = 0; ran < MaxItemsPerDrain; ++ran) {
        std::function<void()> work;
        {
            std::lock_guard lock(_mutex);
            for (auto queue = _queues.rbegin(); queue != _queues.rend(); ++queue) {
                if (!queue->empty()) {
                    work = std::move(queue->front());
                    queue->pop_front();
                    break;
                }
            }
            if (!work) {
                _drainScheduled = false;
                return;
            }
        }
        Run(work);
    }
    // Still scheduled: go on after Qt's pending events.
    QMetaObject::invokeMethod(_receiver.get(), [this] { Drain(); }, Qt::QueuedConnection);
}

void DesktopDispatcher::Run(std::function<void()> const& work)
{
    // Nothing may escape into Qt's event loop; the application's
    // unhandled-exception path decides what happens.
    try {
        work();
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
}

} // namespace desktop
