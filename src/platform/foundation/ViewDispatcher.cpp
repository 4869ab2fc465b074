/*
 * Forwards a view's work to its thread's dispatcher, wrapped so that the view is current while the
 * work runs. The constructor resolves a given view dispatcher to the thread's own, so forwarding
 * takes one hop and wrappers don't nest. The thread is held weakly and locked again on each call,
 * which decides there what to do once it is gone.
 */
#include "ViewDispatcher.h"

#include "Exceptions.h"

namespace platform::foundation {

namespace {

std::shared_ptr<Dispatcher> RootOf(std::shared_ptr<Dispatcher> const& dispatcher)
{
    if (!dispatcher)
        throw ArgumentNullException("thread");
    if (auto const view = std::dynamic_pointer_cast<ViewDispatcher>(dispatcher)) {
        if (auto root = view->ThreadDispatcher())
            return root;
        throw InvalidOperationException("The thread of that view has ended.");
    }
    return dispatcher;
}

} // namespace

ViewDispatcher::ViewDispatcher(std::shared_ptr<Dispatcher> const& thread)
    : _thread(RootOf(thread))
{
}

std::function<void()> ViewDispatcher::InView(std::function<void()> work)
{
    // The queued work doesn't keep the view alive, but the lock taken when it runs does until it
    // returns. shared_from_this throws unless a shared_ptr already owns this dispatcher.
    std::weak_ptr<Dispatcher> weak = std::static_pointer_cast<Dispatcher>(shared_from_this());
    return [weak, work = std::move(work)] {
        auto const self = weak.lock();
        if (!self)
            return; // the view is gone: nothing of it may run any more
        CurrentScope const scope(self);
        work();
    };
}

void ViewDispatcher::Post(CoreDispatcherPriority priority, std::function<void()> work)
{
    if (auto const thread = _thread.lock())
        thread->Post(priority, InView(std::move(work)));
}

void ViewDispatcher::PostDelayed(Duration delay, std::function<void()> work)
{
    if (auto const thread = _thread.lock())
        thread->PostDelayed(delay, InView(std::move(work)));
}

Dispatcher::Clock::time_point ViewDispatcher::Now() const
{
    auto const thread = _thread.lock();
    // Without a thread the time is the clock's epoch.
    return thread ? thread->Now() : Clock::time_point {};
}

bool ViewDispatcher::HasThreadAccess() const
{
    auto const thread = _thread.lock();
    return thread && thread->HasThreadAccess() && Current().get() == this;
}

void ViewDispatcher::ReportUnhandledException(std::exception_ptr error)
{
    if (auto const thread = _thread.lock())
        thread->ReportUnhandledException(std::move(error));
    else
        Dispatcher::ReportUnhandledException(std::move(error));
}

} // namespace platform::foundation
