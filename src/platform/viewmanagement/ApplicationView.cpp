/*
 * Keeps one ApplicationView per dispatcher in a shared table and passes its title and minimum size
 * on to the host. Views are found by the current dispatcher, a given one or a window's, and Make
 * builds those not yet there. CloseView goes the other way: it finds a view by id and raises its
 * event on the view's own dispatcher.
 */
#include "ApplicationView.h"

#include "PerDispatcher.h"

#include "../foundation/Exceptions.h"
#include "../foundation/ViewDispatcher.h"
#include "../host/Host.h"
#include "../ui/core/CoreWindow.h"

#include <atomic>

namespace platform::viewmanagement {

namespace {

detail::PerDispatcher<ApplicationView>& Views()
{
    static detail::PerDispatcher<ApplicationView> views;
    return views;
}

} // namespace

std::shared_ptr<ApplicationView> ApplicationView::Make(std::shared_ptr<foundation::Dispatcher> const& dispatcher)
{
    static std::atomic<std::int32_t> nextId { 1 };
    // The atomic increment alone gives each view its own id, starting at 1; no other data depends
    // on its order, so relaxed is enough.
    auto view = std::make_shared<ApplicationView>(nextId.fetch_add(1, std::memory_order_relaxed));
    // The dispatcher's type decides this: a ViewDispatcher means a secondary view, whose title
    // later goes to the host by id.
    view->_secondary = std::dynamic_pointer_cast<foundation::ViewDispatcher>(dispatcher) != nullptr;
    view->_dispatcher = dispatcher;
    return view;
}

std::shared_ptr<ApplicationView> ApplicationView::GetForCurrentView()
{
    auto const dispatcher = foundation::Dispatcher::Current();
    return Views().ForCurrent("application view", [&] { return Make(dispatcher); });
}

std::shared_ptr<ApplicationView> ApplicationView::GetForDispatcher(std::shared_ptr<foundation::Dispatcher> const& dispatcher)
{
    if (!dispatcher)
        throw foundation::ArgumentNullException("dispatcher");
    return Views().ForDispatcher(dispatcher, [&] { return Make(dispatcher); });
}

std::int32_t ApplicationView::GetApplicationViewIdForWindow(std::shared_ptr<ui::core::CoreWindow> const& window)
{
    if (!window)
        throw foundation::ArgumentNullException("window");
    auto const dispatcher = window->Dispatcher();
    if (!dispatcher)
        throw foundation::InvalidOperationException("The view of that window has ended.");
    return GetForDispatcher(dispatcher)->Id();
}

bool ApplicationView::CloseView(std::int32_t viewId)
{
    auto const view = Views().FindIf([viewId](ApplicationView const& candidate) { return candidate.Id() == viewId; });
    // The view holds its dispatcher weakly, so a view that outlives it is treated like an unknown
    // id.
    auto const dispatcher = view ? view->_dispatcher.lock() : nullptr;
    if (!dispatcher)
        return false;
    // The lambda holds the view by shared pointer, keeping it alive until the posted event has
    // run.
    dispatcher->Post(foundation::CoreDispatcherPriority::Normal, [view] {
        view->_consolidated(view, std::make_shared<ApplicationViewConsolidatedEventArgs>(true));
    });
    return true;
}

ApplicationView::ApplicationView(std::int32_t id)
    : _id(id)
{
}

std::string ApplicationView::Title() const
{
    std::lock_guard lock(_mutex);
    return _title;
}

void ApplicationView::Title(std::string value)
{
    // The host goes first: without a window to take it, the title stays as it was.
    if (_secondary)
        host::Host::Current().SetViewTitle(_id, value);
    else
        host::Host::Current().SetWindowTitle(value);
    // The lock covers only the string, which Title() may be reading on another thread; the host is
    // called without it.
    std::lock_guard lock(_mutex);
    _title = std::move(value);
}

void ApplicationView::SetPreferredMinSize(foundation::Size minSize)
{
    host::Host::Current().SetWindowMinSize(minSize);
}

} // namespace platform::viewmanagement
