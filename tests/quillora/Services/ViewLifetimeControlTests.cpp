/*
 * Checks how a control counts the uses of a secondary view and when it announces its release.
 * Starting or stopping a use returns the new count; a drop to exactly zero queues a Low priority
 * release on the view's dispatcher, and that release raises the event only if it still finds zero
 * when it runs. The tests change the count directly and then let the dispatcher run until idle, so
 * they can place a new use, a closing or other work between the drop and the release.
 */
#include "SecondaryViewFixture.h"

#include <quillora/Helpers/ResourceExtensions.h>
#include <quillora/Services/ViewLifetimeControl.h>

#include <platform/appmodel/core/CoreApplication.h>
#include <platform/foundation/Exceptions.h>
#include <platform/viewmanagement/ApplicationView.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Quillora::Services::ViewLifetimeControl;
namespace foundation = platform::foundation;
using platform::viewmanagement::ApplicationView;

namespace {

class ViewLifetimeControlTests : public secondaryviewtests::SecondaryViewTest {
protected:
    // A control made on the thread of a new secondary view, with a recorder of its releases.
    ViewLifetimeControlTests()
    {
        // The control attaches to the view whose thread creates it, so both it and the view's id
        // have to be read on the new view's dispatcher, not on the test's thread.
        view = platform::appmodel::core::CoreApplication::CreateNewView()->Dispatcher();
        RunOn(view, [this] {
            control = ViewLifetimeControl::CreateForCurrentView();
            viewId = ApplicationView::GetForCurrentView()->Id();
        });
        control->Released([this](foundation::IInspectable const& sender, std::shared_ptr<foundation::EventArgs> const& e) {
            EXPECT_EQ(sender, std::static_pointer_cast<foundation::Object>(control));
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(foundation::Dispatcher::Current(), view); // raised on the view's thread
            ++releases;
        });
    }

    // Runs a use that must be refused. The message is compared with the localized text because the
    // exception type alone could come from another failure; an exception of a different type
    // leaves this helper and fails the test.
    static void ExpectReleasedError(std::function<void()> const& use)
    {
        try {
            use();
            ADD_FAILURE() << "a released control was used without an error";
        } catch (foundation::InvalidOperationException const& error) {
            EXPECT_EQ(std::string(error.what()),
                Quillora::Helpers::ResourceExtensions::GetLocalized("ExceptionViewLifeTimeControlViewDisposal"));
        }
    }

    std::shared_ptr<foundation::Dispatcher> view;
    std::shared_ptr<ViewLifetimeControl> control;
    std::int32_t viewId = 0;
    // Counts how often the event was raised, from the subscription made in the constructor
    // onwards.
    int releases = 0;
};

TEST_F(ViewLifetimeControlTests, KnowsItsViewAndStartsUnusedButNotReleased)
{
    EXPECT_EQ(control->Dispatcher(), view);
    EXPECT_EQ(control->Id(), viewId);
    EXPECT_NE(control->Id(), ApplicationView::GetForCurrentView()->Id());
    EXPECT_EQ(control->Title(), std::nullopt);

    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 0); // only a drop to 0 queues a release
    EXPECT_EQ(control->StartViewInUse(), 1);
}

TEST_F(ViewLifetimeControlTests, ReleasesAfterTheViewsOtherWorkOnceTheCountDropsToZero)
{
    std::vector<std::string> order;
    EXPECT_EQ(control->StartViewInUse(), 1);
    EXPECT_EQ(control->StartViewInUse(), 2);
    EXPECT_EQ(control->StopViewInUse(), 1);
    EXPECT_EQ(control->StopViewInUse(), 0);
    // Subscribed after the count has reached zero, yet still called, because the release is only
    // queued at this point.
    control->Released([&](auto const&, auto const&) { order.push_back("released"); });
    // Posted after the release was queued but run before it, since Normal work goes ahead of Low.
    // The view's pending work is thus done before anyone hears of the release.
    view->Post(foundation::CoreDispatcherPriority::Normal, [&] { order.push_back("normal work"); });
    EXPECT_EQ(releases, 0);

    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(order, (std::vector<std::string> { "normal work", "released" }));

    ExpectReleasedError([&] { control->StartViewInUse(); });
    ExpectReleasedError([&] { control->StopViewInUse(); });
    // Adding a handler to a released control is refused as well, since the event would not come
    // again.
    ExpectReleasedError([&] { control->Released([](auto const&, auto const&) { }); });
    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 1); // the refused uses queued nothing
}

TEST_F(ViewLifetimeControlTests, AUseStartedBeforeTheQueuedReleaseRunsKeepsTheViewAlive)
{
    control->StartViewInUse();
    control->StopViewInUse();
    // The count goes 1, 0, 1, so the release queued at 0 finds 1 and does nothing.
    EXPECT_EQ(control->StartViewInUse(), 1);
    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(control->StopViewInUse(), 0); // a later drop queues a new release
    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 1);
}

TEST_F(ViewLifetimeControlTests, TwoQueuedReleasesThatBothFindZeroRaiseReleasedTwice)
{
    // The count goes 1, 0, 1, 0, and each drop to zero queues a release of its own. Both run when
    // the count is 0, so handlers have to expect a second call.
    control->StartViewInUse();
    control->StopViewInUse();
    control->StartViewInUse();
    control->StopViewInUse();
    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 2);
}

TEST_F(ViewLifetimeControlTests, ClosingTheViewReturnsItsUseAndReleases)
{
    control->StartViewInUse(); // the open window's use
    // Closing the window gives back one use, taking the count from 1 to 0 just as StopViewInUse
    // would.
    ASSERT_TRUE(host->CloseViewWindow(viewId));
    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 1);

    // Released, the control no longer follows the view: closing it again
    // does not reach the released control (which would throw).
    ASSERT_TRUE(host->CloseViewWindow(viewId));
    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 1);
}

TEST_F(ViewLifetimeControlTests, AViewClosedTwiceBeforeItsReleaseRunsStaysUnreleasedBelowZero)
{
    control->StartViewInUse();
    // The two closings take the count from 1 to 0 and then to -1. Only the first reaches exactly
    // zero and queues a release.
    host->CloseViewWindow(viewId);
    host->CloseViewWindow(viewId);
    dispatcher->RunUntilIdle(); // both closings run before the Low release, which finds -1
    EXPECT_EQ(releases, 0);
    // A result of 0 shows that the count stood at -1, and the absence of an error shows that the
    // control was not released.
    EXPECT_EQ(control->StartViewInUse(), 0);
}

TEST_F(ViewLifetimeControlTests, ReleasedReachesItsSubscribersInOrderAndAnUnsubscribedOneNoMore)
{
    std::vector<int> calls;
    control->Released([&](auto const&, auto const&) { calls.push_back(1); });
    auto const second = control->Released([&](auto const&, auto const&) { calls.push_back(2); });
    control->Released([&](auto const&, auto const&) { calls.push_back(3); });
    // Given a token instead of a handler, Released unsubscribes. The handlers on either side keep
    // their order.
    control->Released(second);
    control->StartViewInUse();
    control->StopViewInUse();
    dispatcher->RunUntilIdle();
    EXPECT_EQ(calls, (std::vector<int> { 1, 3 }));
    control->Released(foundation::EventToken { 12345 }); // unsubscribing still works once released
}

TEST_F(ViewLifetimeControlTests, CountsExactlyWhenUsedFromSeveralThreadsAtOnce)
{
    control->StartViewInUse(); // a use that keeps the count above 0 throughout
    constexpr int Threads = 8;
    constexpr int Pairs = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // Eight threads make 2000 pairs each, 16000 in all, and every pair adds nothing to the
        // count. A single lost update would make the final stop return something other than 0.
        threads.emplace_back([this] {
            for (int i = 0; i < Pairs; ++i) {
                control->StartViewInUse();
                control->StopViewInUse();
            }
        });
    }
    // All threads must have finished before the last use is returned, or that stop might not be
    // the one that reaches zero.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(control->StopViewInUse(), 0);
    dispatcher->RunUntilIdle();
    EXPECT_EQ(releases, 1);
}

} // namespace
