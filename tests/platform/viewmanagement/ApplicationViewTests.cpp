/*
 * Checks that a view belongs to the dispatcher current on the calling thread, lives no longer than
 * that dispatcher needs it, and passes its title to the host. Tests open a scope to make another
 * dispatcher current; when the scope closes, the earlier one is current again. A thread with no
 * dispatcher gets an exception instead of a view.
 */
#include "../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/HeadlessDispatcher.h>
#include <platform/viewmanagement/ApplicationView.h>

#include <gtest/gtest.h>

#include <exception>
#include <thread>

using namespace platform::foundation;
using namespace platform::viewmanagement;

namespace {

using ApplicationViewTests = platformtests::HostedTest;

} // namespace

TEST_F(ApplicationViewTests, OneViewPerDispatcherWithItsOwnId)
{
    auto const view = ApplicationView::GetForCurrentView();
    EXPECT_EQ(ApplicationView::GetForCurrentView(), view);

    auto const other = std::make_shared<HeadlessDispatcher>();
    std::shared_ptr<ApplicationView> otherView;
    {
        // The inner block ends this scope, so the last check below runs under the first dispatcher
        // again.
        Dispatcher::CurrentScope const scope(other);
        otherView = ApplicationView::GetForCurrentView();
        EXPECT_EQ(ApplicationView::GetForCurrentView(), otherView);
    }
    EXPECT_NE(otherView, view);
    EXPECT_NE(otherView->Id(), view->Id());
    EXPECT_EQ(ApplicationView::GetForCurrentView(), view) << "the first dispatcher keeps its view";
}

TEST_F(ApplicationViewTests, ANewDispatcherGetsANewView)
{
    // A weak pointer, because a shared one would keep the view alive and hide whether it was
    // released.
    std::weak_ptr<ApplicationView> first;
    {
        auto const dispatcherOfAWindow = std::make_shared<HeadlessDispatcher>();
        Dispatcher::CurrentScope const scope(dispatcherOfAWindow);
        first = ApplicationView::GetForCurrentView();
    }
    auto const next = std::make_shared<HeadlessDispatcher>();
    Dispatcher::CurrentScope const scope(next);
    auto const view = ApplicationView::GetForCurrentView();
    // Checked after the next view was asked for, so the release may come as late as that call.
    EXPECT_TRUE(first.expired()) << "the view of a dispatcher that is gone is released";
    EXPECT_EQ(view->Title(), "");
}

TEST_F(ApplicationViewTests, SettingTheTitleSetsTheWindowTitle)
{
    auto const view = ApplicationView::GetForCurrentView();
    view->Title("notes.txt");
    // An empty title is sent to the host like another one, so the window does not keep showing
    // "notes.txt".
    view->Title("");
    EXPECT_EQ(view->Title(), "");
    EXPECT_EQ(host->WindowTitles(), (std::vector<std::string> { "notes.txt", "" }));
}

TEST_F(ApplicationViewTests, AThreadWithoutADispatcherHasNoView)
{
    std::exception_ptr error;
    // An exception that leaves a thread's function ends the program, so it is caught there and
    // carried over. The join comes before the read, which makes the shared variable free of races.
    std::thread([&] {
        try {
            ApplicationView::GetForCurrentView();
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), InvalidOperationException);
}
