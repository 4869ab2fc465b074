#pragma once

#include "Dispatcher.h"

#include <memory>

namespace platform::foundation {

// The dispatcher of a secondary view. Its work runs on the thread of the
// dispatcher it was made on (the toolkit draws every window from one thread),
// in that dispatcher's queue and priority order, but with this dispatcher
// current: so a view's Window::Current, ApplicationView and CoreWindow are its
// own while its work runs. Held weakly, the thread's dispatcher may go first;
// work posted after that is dropped.
class ViewDispatcher final : public Dispatcher {
public:
    PLATFORM_OBJECT_TYPE("Platform.ViewDispatcher", Dispatcher)

    // A view dispatcher made over another view dispatcher shares its thread's.
    explicit ViewDispatcher(std::shared_ptr<Dispatcher> const& thread);

    void Post(CoreDispatcherPriority priority, std::function<void()> work) override;
    void PostDelayed(Duration delay, std::function<void()> work) override;
    Clock::time_point Now() const override;
    // True only while this view is current on the thread: a coroutine that
    // waited in another view resumes there through its own queue.
    bool HasThreadAccess() const override;
    void ReportUnhandledException(std::exception_ptr error) override;

    // The dispatcher of the thread that runs the work; null once it is gone.
    std::shared_ptr<Dispatcher> ThreadDispatcher() const { return _thread.lock(); }

private:
    std::function<void()> InView(std::function<void()> work);

    std::weak_ptr<Dispatcher> const _thread;
};

} // namespace platform::foundation
