/*
 * Exercises coroutines, completion sources, pool work and the dispatcher that resumes a wait. A
 * wait completed on the dispatcher's own thread continues at once, while one completed on another
 * thread is queued until the dispatcher runs, so those tests call Run or RunUntilIdle before they
 * look at the result. A failure stays inside its operation until GetResults or Run brings it out,
 * or until FireAndForget passes it on as an unhandled error.
 */
#include "support/HeadlessFixture.h"

#include <platform/foundation/Async.h>
#include <platform/foundation/ThreadPool.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace platform::foundation;

namespace {

class AsyncTests : public testsupport::HeadlessTest { };

IAsyncOperation<int> Immediate(int value)
{
    co_return value;
}

// The source is taken by value, so the coroutine frame holds its own copy during the wait. The log
// is a bare pointer, so the caller's vector must outlive the operation.
IAsyncOperation<int> AfterSource(AsyncCompletionSource<int> source, std::vector<std::string>* log)
{
    log->push_back("before wait");
    int const value = co_await source.Operation();
    log->push_back("after wait");
    co_return value * 2;
}

IAsyncAction Failing()
{
    // The co_return below is not reached, but it makes this function a coroutine. Without it the
    // exception would leave the call itself instead of being stored in the returned action.
    throw std::runtime_error("boom");
    co_return;
}

IAsyncOperation<std::thread::id> ThreadAfterPool()
{
    // The awaited value is the id of the pool thread, which shows that the work ran elsewhere. The
    // id returned at the end is read after the wait and tells which thread went on.
    auto const poolThread = co_await ThreadPool::RunAsync([] { return std::this_thread::get_id(); });
    EXPECT_NE(poolThread, std::this_thread::get_id());
    co_return std::this_thread::get_id();
}

} // namespace

TEST_F(AsyncTests, CoroutineStartsAtOnceAndRunsUntilItsFirstWait)
{
    std::vector<std::string> log;
    AsyncCompletionSource<int> source;
    auto const operation = AfterSource(source, &log);
    EXPECT_EQ(log, std::vector<std::string> { "before wait" });
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);

    // Set on the dispatcher's own thread, the result resumes the coroutine before this call
    // returns, so the second log entry is there without running the dispatcher. 21 times 2 gives
    // 42.
    source.SetResult(21);
    EXPECT_EQ(log, (std::vector<std::string> { "before wait", "after wait" }));
    EXPECT_EQ(operation.GetResults(), 42);
    EXPECT_EQ(Immediate(7).GetResults(), 7);
}

TEST_F(AsyncTests, FailureReachesTheAwaiterUnchanged)
{
    auto const operation = Failing();
    EXPECT_EQ(operation.Status(), AsyncStatus::Error);
    EXPECT_THROW(operation.GetResults(), std::runtime_error);
    // Nobody has completed this source: asking for the result too early throws and does not block.
    EXPECT_THROW(AsyncCompletionSource<int>().Operation().GetResults(), InvalidOperationException);
}

TEST_F(AsyncTests, AwaitingPoolWorkResumesOnTheWaitingDispatcher)
{
    auto const operation = ThreadAfterPool();
    EXPECT_EQ(Run(operation), std::this_thread::get_id());
}

TEST_F(AsyncTests, PoolWorkHandsBackItsFailure)
{
    auto const operation = ThreadPool::RunAsync([]() -> int { throw std::logic_error("pool failure"); });
    EXPECT_THROW(Run(operation), std::logic_error);
}

TEST_F(AsyncTests, CompletionFromAnotherThreadQueuesTheResumptionOnTheDispatcher)
{
    std::vector<std::string> log;
    AsyncCompletionSource<int> source;
    auto const operation = AfterSource(source, &log);
    // The join makes sure SetResult has returned before the log is checked. The single item then
    // run by the dispatcher is the resumption.
    std::thread([source] { source.SetResult(1); }).join();
    EXPECT_EQ(log.size(), 1u) << "resumed on the completing thread instead of the dispatcher";
    EXPECT_EQ(dispatcher->RunUntilIdle(), 1u);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AsyncTests, FireAndForgetHandsAnEscapingExceptionToTheDispatcher)
{
    FireAndForget(Failing());
    auto errors = dispatcher->TakeUnhandledExceptions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(DescribeException(errors.front()), "boom");

    AsyncCompletionSource<void> later;
    FireAndForget(later.Operation());
    std::thread([later] { later.SetException(std::make_exception_ptr(std::runtime_error("late"))); }).join();
    // This failure arrives from another thread after FireAndForget has returned, so the dispatcher
    // has to run before it is collected. Taking the errors empties the list, so only the late one
    // is found.
    dispatcher->RunUntilIdle();
    errors = dispatcher->TakeUnhandledExceptions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(DescribeException(errors.front()), "late");
}

TEST_F(AsyncTests, FireAndForgetWithoutDispatcherUsesTheProcessHandler)
{
    std::exception_ptr seen;
    auto const previous = UnhandledErrors::SetHandler([&](std::exception_ptr error) { seen = error; });
    // A new thread has no dispatcher of its own, so the error goes to the process handler. The
    // join puts the write to seen before the read below.
    std::thread([] {
        FireAndForget(Failing());
    }).join();
    // The handler is shared by the whole process and refers to a local, so it is put back before
    // the ASSERT, which returns from the test when it fails.
    UnhandledErrors::SetHandler(previous);
    ASSERT_TRUE(seen);
    EXPECT_EQ(DescribeException(seen), "boom");
}

TEST_F(AsyncTests, DelayCompletesWhenTheVirtualClockReachesIt)
{
    auto const delay = Delay(std::chrono::seconds(3));
    // 2999 ms is one short of the 3 seconds, and the next step reaches 3000 exactly. No real time
    // has to pass.
    dispatcher->AdvanceBy(std::chrono::milliseconds(2999));
    EXPECT_FALSE(delay.IsDone());
    dispatcher->AdvanceBy(std::chrono::milliseconds(1));
    EXPECT_TRUE(delay.IsDone());
}

TEST_F(AsyncTests, HigherPriorityWorkRunsFirstAndEqualPrioritiesInOrder)
{
    std::vector<std::string> order;
    // The lowest priority is posted first and the highest last, so running in posting order would
    // fail.
    dispatcher->Post(CoreDispatcherPriority::Low, [&] { order.push_back("low"); });
    dispatcher->Post(CoreDispatcherPriority::Normal, [&] { order.push_back("normal 1"); });
    dispatcher->Post(CoreDispatcherPriority::Normal, [&] { order.push_back("normal 2"); });
    dispatcher->Post(CoreDispatcherPriority::High, [&] { order.push_back("high"); });
    dispatcher->RunUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string> { "high", "normal 1", "normal 2", "low" }));
}

TEST_F(AsyncTests, RunUntilIdleGivesUpOnWorkThatRequeuesItself)
{
    std::function<void()> again = [&] { dispatcher->Post(CoreDispatcherPriority::Normal, again); };
    dispatcher->Post(CoreDispatcherPriority::Normal, again);
    // Each run posts the function again, so the queue does not empty and the limit of 50 has to
    // end the loop.
    EXPECT_THROW(dispatcher->RunUntilIdle(50), InvalidOperationException);
    // The queued copy still refers to `again`: drain it while `again` lives.
    again = [] { };
    // The leftover copy runs once more and posts the function that is now empty, after which the
    // queue runs out.
    dispatcher->RunUntilIdle();
}
