/*
 * Checks that work sent to a second view's dispatcher runs with that view's own window,
 * application view and core window current, and that the main view is current again in the test
 * body. The fixture creates the second view, and the tests reach it with RunAsync and wait from
 * the main view with Run. What the work sees comes back through captured locals. The host keeps
 * titles, activations and shows apart for each window, which tells the tests where a call ended
 * up.
 */
#include <platform/HostedTest.h>

#include <platform/appmodel/core/CoreApplication.h>
#include <platform/foundation/Async.h>
#include <platform/foundation/ViewDispatcher.h>
#include <platform/ui/core/CoreWindow.h>
#include <platform/viewmanagement/ApplicationView.h>
#include <platform/viewmanagement/ApplicationViewSwitcher.h>
#include <platform/xaml/Window.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace foundation = platform::foundation;
using platform::appmodel::core::CoreApplication;
using platform::host::ViewShowRequest;
using platform::viewmanagement::ApplicationView;
using platform::viewmanagement::ApplicationViewSwitcher;

namespace {

// What a view sees of itself while its work runs.
struct ViewIdentity {
    std::shared_ptr<foundation::Dispatcher> dispatcher;
    std::shared_ptr<platform::xaml::Window> window;
    std::shared_ptr<ApplicationView> view;
    std::shared_ptr<platform::ui::core::CoreWindow> coreWindow;

    // The four lookups answer for whichever view is current at the call. Called straight from a
    // test body, this describes the main view.
    static ViewIdentity OfCurrent()
    {
        return { foundation::Dispatcher::Current(), platform::xaml::Window::Current(), ApplicationView::GetForCurrentView(),
            platform::ui::core::CoreWindow::GetForCurrentThread() };
    }
};

class SecondaryViewTests : public platformtests::HostedTest {
protected:
    // This initialiser runs when the fixture object is built, after the HostedTest base and before
    // SetUp. GoogleTest builds a new fixture for each test, so each one gets a view of its own.
    std::shared_ptr<foundation::Dispatcher> const view = CoreApplication::CreateNewView()->Dispatcher();

    ViewIdentity InView()
    {
        ViewIdentity identity;
        // The lambda writes to a local by reference, so Run must see the work finished before this
        // method returns.
        auto work = view->RunAsync(foundation::CoreDispatcherPriority::Normal, [&] { identity = ViewIdentity::OfCurrent(); });
        Run(work);
        return identity;
    }
};

TEST_F(SecondaryViewTests, ANewViewsWorkRunsWithThatViewCurrent)
{
    auto const main = ViewIdentity::OfCurrent();
    auto const secondary = InView();
    EXPECT_EQ(secondary.dispatcher, view);
    EXPECT_NE(secondary.window, main.window);
    EXPECT_NE(secondary.view->Id(), main.view->Id());
    EXPECT_NE(secondary.coreWindow, main.coreWindow);
    EXPECT_EQ(secondary.coreWindow->Dispatcher(), view);
    EXPECT_TRUE(secondary.view->IsSecondary());
    EXPECT_FALSE(main.view->IsSecondary());
    EXPECT_EQ(ApplicationView::GetApplicationViewIdForWindow(secondary.coreWindow), secondary.view->Id());
    EXPECT_EQ(InView().window, secondary.window); // the same ones every time
    // The cast gives both sides the same pointer type, as the fixture holds its dispatcher under a
    // different one.
    EXPECT_EQ(ViewIdentity::OfCurrent().dispatcher, std::static_pointer_cast<foundation::Dispatcher>(dispatcher));
    EXPECT_FALSE(view->HasThreadAccess()); // the main view is current here
}

// Waits for work that finishes in the given view, then returns the id of the view that is current
// after the wait, which shows where the coroutine went on. The dispatcher is taken by value so
// that the coroutine frame keeps it alive while suspended.
foundation::IAsyncOperation<std::int32_t> IdAfterWaitingOn(std::shared_ptr<foundation::Dispatcher> view)
{
    auto work = view->RunAsync(foundation::CoreDispatcherPriority::Normal, [] { });
    co_await work;
    co_return ApplicationView::GetForCurrentView()->Id();
}

TEST_F(SecondaryViewTests, AWaitCompletedInAnotherViewResumesInTheWaitersView)
{
    auto operation = IdAfterWaitingOn(view);
    EXPECT_EQ(Run(operation), ApplicationView::GetForCurrentView()->Id());
}

TEST_F(SecondaryViewTests, ASecondaryViewsTitleActivationAndShowingGoToItsOwnWindow)
{
    std::int32_t id = 0;
    // The id is known only inside the secondary view, so this work has to finish before the main
    // view can ask for that window to be shown.
    auto work = view->RunAsync(foundation::CoreDispatcherPriority::Normal, [&] {
        id = ApplicationView::GetForCurrentView()->Id();
        ApplicationView::GetForCurrentView()->Title("Second");
        platform::xaml::Window::Current()->Activate();
    });
    Run(work);
    auto show = ApplicationViewSwitcher::TryShowAsStandaloneAsync(id);
    EXPECT_TRUE(Run(show));

    // The main window's records stay empty, which shows that the title and the activation did not
    // land there.
    EXPECT_EQ(host->WindowTitles(), std::vector<std::string> {});
    EXPECT_EQ(host->WindowActivations(), 0u);
    auto const windows = host->ViewWindows();
    // Asserted, not just expected, because the lines below index the first element.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].Title, "Second");
    EXPECT_EQ(windows[0].Activations, 1u);
    ASSERT_EQ(windows[0].Shows.size(), 1u);
    // The show was requested from the main view, so the main view is the anchor.
    EXPECT_EQ(windows[0].Shows[0].AnchorViewId, ApplicationView::GetForCurrentView()->Id());
}

TEST_F(SecondaryViewTests, ClosingTheWindowRaisesConsolidatedOnTheViewsThread)
{
    auto const secondary = InView();
    std::vector<std::shared_ptr<foundation::Dispatcher>> raisedOn;
    secondary.view->Consolidated([&](auto const& sender, auto const& args) {
        EXPECT_EQ(sender, secondary.view);
        EXPECT_TRUE(args->IsUserInitiated());
        raisedOn.push_back(foundation::Dispatcher::Current());
    });
    // Closing only queues the event. Running the main dispatcher until idle also runs the other
    // view's work, and the handler then finds that view's dispatcher current.
    EXPECT_TRUE(host->CloseViewWindow(secondary.view->Id()));
    EXPECT_TRUE(raisedOn.empty()); // after the call has returned
    dispatcher->RunUntilIdle();
    EXPECT_EQ(raisedOn, std::vector<std::shared_ptr<foundation::Dispatcher>> { view });
    // An id that belongs to no view gives false.
    EXPECT_FALSE(host->CloseViewWindow(-5));
}

} // namespace
