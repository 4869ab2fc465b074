/*
 * Opening a window takes two stages: the new view's dispatcher builds the control, frame and page,
 * then the calling operation records the control and asks the switcher to show the view. The
 * control is what passes between the stages and back to the caller. Its use count spans both: one
 * use belongs to the open window, a second covers the show request, so a release cannot be queued
 * while that request is pending.
 */
#include "WindowManagerService.h"

#include <platform/appmodel/core/CoreApplication.h>
#include <platform/viewmanagement/ApplicationView.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>

namespace Quillora::Services {

namespace foundation = platform::foundation;
using platform::viewmanagement::ApplicationView;
using platform::viewmanagement::ApplicationViewSwitcher;
using platform::viewmanagement::ViewSizePreference;

std::atomic<std::shared_ptr<WindowManagerService>> WindowManagerService::_current;

std::shared_ptr<WindowManagerService> WindowManagerService::Current()
{
    auto current = _current.load();
    if (current)
        return current;
    // Two first readers at once both make one; the first stored wins for both.
    auto made = std::make_shared<WindowManagerService>();
    if (_current.compare_exchange_strong(current, made))
        return made;
    // The failed exchange has loaded the winner's pointer into current, so both callers return the
    // same object and the losing instance is dropped.
    return current;
}

// Until this runs, MainViewId is 0 and MainDispatcher is null; the show operations read neither.
void WindowManagerService::Initialize()
{
    MainViewId(ApplicationView::GetForCurrentView()->Id());
    MainDispatcher(platform::xaml::Window::Current()->Dispatcher());
}

foundation::IAsyncOperation<std::shared_ptr<ViewLifetimeControl>> WindowManagerService::CreateViewLifetimeControlAsync(
    std::optional<std::string> windowTitle, foundation::TypeName pageType)
{
    auto const newView = platform::appmodel::core::CoreApplication::CreateNewView();
    auto const dispatcher = newView->Dispatcher();
    // Filled on the new view's thread; shared, so nothing here is borrowed across the wait.
    auto const made = std::make_shared<std::shared_ptr<ViewLifetimeControl>>();
    auto work = dispatcher->RunAsync(foundation::CoreDispatcherPriority::Normal, [made, windowTitle, pageType] {
        // Must run on the new view's thread, because the control takes its window and its
        // Consolidated event from whatever view is current.
        auto viewControl = ViewLifetimeControl::CreateForCurrentView();
        *made = viewControl;
        viewControl->Title(windowTitle);
        viewControl->StartViewInUse(); // the use the open window holds until the person closes it
        // The view's own frame: the application's navigation service and theme never see it.
        auto const frame = std::make_shared<platform::xaml::controls::Frame>();
        // The title and first use are set before navigating, so the page receives a control that
        // is already titled and counted.
        frame->Navigate(pageType, viewControl);
        auto const window = platform::xaml::Window::Current();
        window->Content(frame);
        window->Activate();
        ApplicationView::GetForCurrentView()->Title(viewControl->Title().value_or(std::string()));
    });
    // The wait puts the lambda's write to *made before the read below.
    co_await work;
    co_return *made;
}

foundation::IAsyncOperation<std::shared_ptr<ViewLifetimeControl>> WindowManagerService::TryShowAsStandaloneAsync(
    std::optional<std::string> windowTitle, foundation::TypeName pageType)
{
    auto const self = shared_from_this();
    auto create = CreateViewLifetimeControlAsync(std::move(windowTitle), pageType);
    std::shared_ptr<ViewLifetimeControl> viewControl = co_await create;
    SecondaryViews().Add(viewControl);
    viewControl->StartViewInUse(); // held while the show request is out
    auto show = ApplicationViewSwitcher::TryShowAsStandaloneAsync(viewControl->Id(), ViewSizePreference::Default,
        ApplicationView::GetForCurrentView()->Id(), ViewSizePreference::Default);
    co_await show;
    // Normally takes the count from 2 to 1, leaving the open window's use; consolidation later
    // brings it to 0 and queues the release. If the view was consolidated during the wait, this
    // call reaches 0 instead.
    viewControl->StopViewInUse();
    co_return viewControl;
}

// Counts uses as TryShowAsStandaloneAsync does; only the switcher call differs, with a view mode
// and no anchor view.
foundation::IAsyncOperation<std::shared_ptr<ViewLifetimeControl>> WindowManagerService::TryShowAsViewModeAsync(
    std::optional<std::string> windowTitle, foundation::TypeName pageType,
    platform::viewmanagement::ApplicationViewMode viewMode)
{
    auto const self = shared_from_this();
    auto create = CreateViewLifetimeControlAsync(std::move(windowTitle), pageType);
    std::shared_ptr<ViewLifetimeControl> viewControl = co_await create;
    SecondaryViews().Add(viewControl);
    viewControl->StartViewInUse();
    auto show = ApplicationViewSwitcher::TryShowAsViewModeAsync(viewControl->Id(), viewMode);
    co_await show;
    viewControl->StopViewInUse();
    co_return viewControl;
}

bool WindowManagerService::IsWindowOpen(std::optional<std::string> const& windowTitle) const
{
    for (auto const& view : SecondaryViews()) {
        // Optionals are compared, so an absent title matches an untitled view but not one titled
        // "".
        if (view->Title() == windowTitle)
            return true;
    }
    return false;
}

} // namespace Quillora::Services
