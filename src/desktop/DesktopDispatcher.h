#pragma once

#include <platform/foundation/Dispatcher.h>

#include <QPointer>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QObject;
class QThread;

namespace desktop {

// The user-interface dispatcher on Qt's event loop. Work posted from any
// thread goes into one queue per priority; a single queued call on the GUI
// thread drains it, highest priority first, in posting order within one.
// Made on the GUI thread, after the QApplication.
class DesktopDispatcher final : public platform::foundation::Dispatcher {
public:
    PLATFORM_OBJECT_TYPE("Desktop.DesktopDispatcher", platform::foundation::Dispatcher)

    DesktopDispatcher();
    ~DesktopDispatcher() override;

    void Post(platform::foundation::CoreDispatcherPriority priority, std::function<void()> work) override;
    void PostDelayed(Duration delay, std::function<void()> work) override;
    Clock::time_point Now() const override;
    bool HasThreadAccess() const override;

private:
    void Drain();
    void Run(std::function<void()> const& work);

    QThread* const _thread;
    std::unique_ptr<QObject> _receiver; // context of the queued calls and timers; lives on the GUI thread
    std::mutex _mutex;
    std::array<std::deque<std::function<void()>>, 4> _queues; // by priority, Idle first
    bool _drainScheduled = false;
};

} // namespace desktop
