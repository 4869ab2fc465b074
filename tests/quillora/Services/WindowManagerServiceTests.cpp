/*
 * Follows the window service as it opens a page in a new secondary view: the page is navigated to
 * with the view's control as its parameter, the control is added to the service's list, and the
 * host is asked to show the window. The tests run the returned operation to its end and then
 * compare the service's list, the host's record of windows and the control's use count. Making the
 * host refuse or fail a show, or giving a page that cannot be navigated to, reveals how far the
 * sequence got and what it left behind.
 */
#include "SecondaryViewFixture.h"

#include <quillora/Services/WindowManagerService.h>

#include <platform/foundation/Exceptions.h>
#include <platform/viewmanagement/ApplicationView.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Quillora::Services::ViewLifetimeControl;
using Quillora::Services::WindowManagerService;
namespace foundation = platform::foundation;
using platform::host::ViewShowAnswer;
using platform::host::ViewShowRequest;
using platform::viewmanagement::ApplicationView;
using platform::viewmanagement::ApplicationViewMode;

namespace {

class WindowManagerServiceTests : public secondaryviewtests::SecondaryViewTest {
protected:
    // Each test has its own service instead of the shared Current, so its list of views starts
    // empty.
    std::shared_ptr<WindowManagerService> service = std::make_shared<WindowManagerService>();
    std::int32_t const mainViewId = ApplicationView::GetForCurrentView()->Id();
};

TEST_F(WindowManagerServiceTests, ShowsThePageInAWindowOfItsOwnBesideTheCallingView)
{
    int added = 0;
    // The service works on two threads, but its list may change only on the calling view's thread.
    // The handler checks this at the moment of the change.
    service->SecondaryViews().CollectionChanged([&](auto const&, auto const& e) {
        EXPECT_EQ(foundation::Dispatcher::Current(), std::static_pointer_cast<foundation::Dispatcher>(dispatcher));
        EXPECT_EQ(e.Action, foundation::collections::NotifyCollectionChangedAction::Add);
        ++added;
    });

    auto operation = service->TryShowAsStandaloneAsync("Notes", PageType());
    auto const control = Run(operation);

    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Title(), "Notes");
    EXPECT_NE(control->Id(), mainViewId);
    EXPECT_EQ(added, 1);
    ASSERT_EQ(service->SecondaryViews().Count(), 1u);
    EXPECT_EQ(service->SecondaryViews()[0], control);

    // The page was made in a frame of the new view and got the control.
    ASSERT_EQ(application->Pages.size(), 1u);
    EXPECT_EQ(application->Pages[0]->Parameter, std::static_pointer_cast<foundation::Object>(control));
    // The current window and view depend on the thread, so the new view's content is read on its
    // own dispatcher. A failed ASSERT in here leaves only the lambda, not the test.
    RunOn(control->Dispatcher(), [&] {
        auto const frame = std::dynamic_pointer_cast<platform::xaml::controls::Frame>(platform::xaml::Window::Current()->Content());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->Content(), std::static_pointer_cast<foundation::Object>(application->Pages[0]));
        EXPECT_EQ(ApplicationView::GetForCurrentView()->Title(), "Notes");
    });
    EXPECT_EQ(platform::xaml::Window::Current()->Content(), nullptr); // the main window is untouched

    auto const windows = host->ViewWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].ViewId, control->Id());
    EXPECT_EQ(windows[0].Title, "Notes");
    EXPECT_EQ(windows[0].Activations, 1u);
    // Fields not set here keep their defaults, so comparing whole requests also checks that
    // nothing else was asked for. The vector of one element shows that the window was shown once.
    ViewShowRequest expected;
    expected.ViewId = control->Id();
    expected.AnchorViewId = mainViewId; // read back on the calling view after the wait
    EXPECT_EQ(windows[0].Shows, (std::vector<ViewShowRequest> { expected }));
    EXPECT_EQ(host->WindowTitles(), std::vector<std::string> {}); // not the main window's title
}

TEST_F(WindowManagerServiceTests, TheOpenWindowHoldsOneUseAndClosingItReleasesTheControl)
{
    auto operation = service->TryShowAsStandaloneAsync("Notes", PageType());
    auto const control = Run(operation);
    int releases = 0;
    control->Released([&](auto const&, auto const&) { ++releases; });
    // A result of 2 means that one use was held already, the open window's. The stop that follows
    // restores it, so that the closing takes the count from 1 to 0.
    EXPECT_EQ(control->StartViewInUse(), 2);
    EXPECT_EQ(control->StopViewInUse(), 1);

    ASSERT_TRUE(host->CloseViewWindow(control->Id()));
    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(service->IsWindowOpen("Notes")); // the service never forgets a view
    EXPECT_FALSE(service->IsWindowOpen("notes"));
    EXPECT_FALSE(service->IsWindowOpen(std::nullopt));
}

TEST_F(WindowManagerServiceTests, ShowsInTheGivenViewModeOrTheDefaultOne)
{
    // Both operations are created before either is waited for. The checks on the ids confirm that
    // the first window belongs to A and the second to B.
    auto defaultMode = service->TryShowAsViewModeAsync("A", PageType());
    auto overlay = service->TryShowAsViewModeAsync("B", PageType(), ApplicationViewMode::CompactOverlay);
    auto const a = Run(defaultMode);
    auto const b = Run(overlay);

    auto const windows = host->ViewWindows();
    ASSERT_EQ(windows.size(), 2u);
    // Leaving out the mode has to produce the same kind of request as naming one, with Default
    // filled in.
    for (auto const& [window, mode] : { std::pair { windows[0], ApplicationViewMode::Default },
             std::pair { windows[1], ApplicationViewMode::CompactOverlay } }) {
        ASSERT_EQ(window.Shows.size(), 1u);
        EXPECT_EQ(window.Shows[0].How, ViewShowRequest::Kind::ViewMode);
        EXPECT_EQ(window.Shows[0].ViewMode, mode);
    }
    EXPECT_EQ(windows[0].ViewId, a->Id());
    EXPECT_EQ(windows[1].ViewId, b->Id());
}

TEST_F(WindowManagerServiceTests, AViewThePlatformDidNotShowIsStillYieldedAndKept)
{
    host->SetViewShowAnswer(ViewShowAnswer::NotShown);
    auto operation = service->TryShowAsStandaloneAsync("Notes", PageType());
    auto const control = Run(operation);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(service->IsWindowOpen("Notes"));
    // The result 2 shows that one use is still held although no window appeared, the same count as
    // after a successful show.
    EXPECT_EQ(control->StartViewInUse(), 2);
}

TEST_F(WindowManagerServiceTests, AFailedShowRequestFailsTheOperationWithTheShowsUseStillCounted)
{
    host->SetViewShowAnswer(ViewShowAnswer::Fail);
    auto operation = service->TryShowAsStandaloneAsync("Notes", PageType());
    EXPECT_THROW(Run(operation), foundation::InvalidOperationException);
    // The control joins the list before the show is requested, so the failed show leaves it there.
    ASSERT_EQ(service->SecondaryViews().Count(), 1u);
    // A result of 3 means two uses were held: the one that stays after a normal show, and the one
    // taken for the show request, which the exception kept from being returned.
    EXPECT_EQ(service->SecondaryViews()[0]->StartViewInUse(), 3);
}

TEST_F(WindowManagerServiceTests, AFailedNavigationFailsTheOperationBeforeTheViewIsKept)
{
    // A page type local to this test, which serves as a navigation target that the application
    // cannot make.
    class UnknownPage final : public platform::xaml::controls::Page {
    public:
        PLATFORM_OBJECT_TYPE("WindowManagerServiceTests.UnknownPage", platform::xaml::controls::Page)
    };
    auto operation = service->TryShowAsStandaloneAsync("Notes", { &UnknownPage::StaticType() });
    EXPECT_ANY_THROW(Run(operation));
    // Navigation comes before the list and the show request, so its failure leaves no entry and no
    // window.
    EXPECT_EQ(service->SecondaryViews().Count(), 0u);
    EXPECT_TRUE(host->ViewWindows().empty());
}

TEST_F(WindowManagerServiceTests, InitializeRemembersTheCallingView)
{
    // Before Initialize the id is 0 and the dispatcher null, and creating the service does not
    // fill them in.
    EXPECT_EQ(service->MainViewId(), 0);
    EXPECT_EQ(service->MainDispatcher(), nullptr);
    service->Initialize();
    EXPECT_EQ(service->MainViewId(), mainViewId);
    EXPECT_EQ(service->MainDispatcher(), std::static_pointer_cast<foundation::Dispatcher>(dispatcher));
    // Current has to yield the same instance on each call, or callers would not share one list of
    // views.
    EXPECT_EQ(WindowManagerService::Current(), WindowManagerService::Current());
}

TEST_F(WindowManagerServiceTests, IsWindowOpenComparesTitlesExactlyAndAbsentOnesAsEqual)
{
    EXPECT_FALSE(service->IsWindowOpen("Notes"));
    auto untitled = service->TryShowAsStandaloneAsync(std::nullopt, PageType());
    Run(untitled);
    EXPECT_TRUE(service->IsWindowOpen(std::nullopt));
    // An absent title and an empty one are different: the view opened without a title matches only
    // a query without one.
    EXPECT_FALSE(service->IsWindowOpen(""));
}

} // namespace
