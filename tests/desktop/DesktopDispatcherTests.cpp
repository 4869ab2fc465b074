/*
 * Exercises the dispatcher that runs posted work on the Qt event loop: order by priority and by
 * posting, posts from another thread, delays, and exceptions that escape the work. Posting just
 * queues; the work runs while QTest::qWaitFor turns the loop, so each test posts first, waits for
 * a count or flag and then checks. The lambdas capture locals by reference, so the work has to run
 * before the test returns.
 */
#include <desktop/DesktopDispatcher.h>

#include <platform/foundation/Dispatcher.h>

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::foundation::CoreDispatcherPriority;
using platform::foundation::UnhandledErrors;

constexpr int WaitMilliseconds = 5000;

TEST(DesktopDispatcherTests, RunsHigherPrioritiesFirstAndPostingOrderWithinOne)
{
    auto const dispatcher = std::make_shared<desktop::DesktopDispatcher>();
    std::vector<std::string> order;
    // Low goes in first, so an order by posting alone would start with "low" and fail the
    // comparison.
    dispatcher->Post(CoreDispatcherPriority::Low, [&] { order.push_back("low"); });
    dispatcher->Post(CoreDispatcherPriority::Normal, [&] { order.push_back("normal 1"); });
    dispatcher->Post(CoreDispatcherPriority::Idle, [&] { order.push_back("idle"); });
    dispatcher->Post(CoreDispatcherPriority::High, [&] {
        order.push_back("high");
        // Posted while draining: still ahead of the lower priorities waiting.
        dispatcher->Post(CoreDispatcherPriority::High, [&] { order.push_back("high from high"); });
    });
    dispatcher->Post(CoreDispatcherPriority::Normal, [&] { order.push_back("normal 2"); });
    EXPECT_TRUE(order.empty()) << "work ran inside Post";

    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 6; }, WaitMilliseconds));
    EXPECT_EQ(order, (std::vector<std::string> { "high", "high from high", "normal 1", "normal 2", "low", "idle" }));
}

TEST(DesktopDispatcherTests, WorkPostedFromAnotherThreadRunsOnTheGuiThread)
{
    auto const dispatcher = std::make_shared<desktop::DesktopDispatcher>();
    EXPECT_TRUE(dispatcher->HasThreadAccess());
    // Starts as true, so the false expected below has to come from the worker's own answer.
    std::atomic<bool> accessElsewhere { true };
    std::atomic<int> ranOnGui { 0 };
    std::thread worker([&] {
        accessElsewhere = dispatcher->HasThreadAccess();
        for (int i = 0; i < 100; ++i) {
            dispatcher->Post(CoreDispatcherPriority::Normal, [&] {
                if (dispatcher->HasThreadAccess())
                    ++ranOnGui;
            });
        }
        dispatcher->PostDelayed(std::chrono::milliseconds(10), [&] {
            if (dispatcher->HasThreadAccess())
                ++ranOnGui;
        });
    });
    // The join blocks the GUI thread, so posting must not wait for the work to run, or both
    // threads would hang. Afterwards 100 posts and one delayed post are due: 101.
    worker.join();
    EXPECT_FALSE(accessElsewhere.load());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranOnGui.load() == 101; }, WaitMilliseconds)) << ranOnGui.load();
}

TEST(DesktopDispatcherTests, DelayedWorkWaitsForItsDelayOnTheDispatchersClock)
{
    auto const dispatcher = std::make_shared<desktop::DesktopDispatcher>();
    // Read before the delayed work is posted, so the time measured at the end covers the whole
    // delay. There is no upper bound, as a busy machine may run the work late.
    auto const posted = dispatcher->Now();
    std::vector<std::string> order;
    platform::foundation::Dispatcher::Clock::time_point ranAt {};
    // The longest delay is posted first; the due time, not the posting order, decides.
    dispatcher->PostDelayed(std::chrono::milliseconds(120), [&] {
        order.push_back("late");
        ranAt = dispatcher->Now();
    });
    dispatcher->PostDelayed(std::chrono::milliseconds(20), [&] { order.push_back("soon"); });
    dispatcher->Post(CoreDispatcherPriority::Low, [&] { order.push_back("posted"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, WaitMilliseconds));
    EXPECT_EQ(order, (std::vector<std::string> { "posted", "soon", "late" }));
    EXPECT_GE(ranAt - posted, std::chrono::milliseconds(120));
}

TEST(DesktopDispatcherTests, AnEscapingExceptionGoesToTheUnhandledPathAndTheQueueGoesOn)
{
    auto const dispatcher = std::make_shared<desktop::DesktopDispatcher>();
    std::vector<std::string> reported;
    auto const previous = UnhandledErrors::SetHandler(
        [&](std::exception_ptr error) { reported.push_back(platform::foundation::DescribeException(error)); });
    bool after = false;
    dispatcher->Post(CoreDispatcherPriority::Normal, [] { throw std::runtime_error("broken work"); });
    dispatcher->Post(CoreDispatcherPriority::Normal, [&] { after = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after; }, WaitMilliseconds));
    // Put back before the ASSERT below, which may leave the test: the handler refers to the local
    // list and must not outlive it.
    UnhandledErrors::SetHandler(previous);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("broken work"), std::string::npos) << reported[0];
}

} // namespace
