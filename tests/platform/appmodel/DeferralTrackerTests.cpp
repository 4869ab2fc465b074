/*
 * Checks how the raiser of a background event waits for its handlers: handlers take deferrals from
 * the event arguments, and WhenDeferralsCompleteAsync gives an action that is done once those
 * outstanding have completed. With none taken it is done at once. The deferrals may be completed
 * on another thread, and the waiting coroutine still resumes on its dispatcher.
 */
#include <platform/appmodel/EnteredBackgroundEventArgs.h>
#include <platform/foundation/Async.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using platform::appmodel::EnteredBackgroundEventArgs;
using platform::appmodel::LeavingBackgroundEventArgs;
namespace foundation = platform::foundation;

namespace {

class DeferralTrackerTests : public testsupport::HeadlessTest { };

} // namespace

TEST_F(DeferralTrackerTests, WithoutADeferralTheRaiserGoesOnAtOnce)
{
    auto const args = std::make_shared<EnteredBackgroundEventArgs>();
    EXPECT_TRUE(args->WhenDeferralsCompleteAsync().IsDone());
    EXPECT_TRUE(std::make_shared<LeavingBackgroundEventArgs>()->WhenDeferralsCompleteAsync().IsDone());
}

TEST_F(DeferralTrackerTests, TheRaiserWaitsForEveryDeferralAndACompleteCountsOnce)
{
    auto const args = std::make_shared<EnteredBackgroundEventArgs>();
    auto const first = args->GetDeferral();
    auto const second = args->GetDeferral();
    auto const wait = args->WhenDeferralsCompleteAsync();
    first->Complete();
    // A repeated Complete must not count for the second deferral; if it did, two calls would bring
    // the count of two to zero and end the wait early.
    first->Complete();
    // Gives a wrongly queued completion the chance to run before the wait is checked.
    dispatcher->RunUntilIdle();
    EXPECT_FALSE(wait.IsDone()) << "the second deferral is still outstanding";
    second->Complete();
    EXPECT_TRUE(wait.IsDone());
    // A deferral taken afterwards holds up the next wait, not the finished one.
    auto const late = args->GetDeferral();
    auto const nextWait = args->WhenDeferralsCompleteAsync();
    EXPECT_FALSE(nextWait.IsDone());
    late->Complete();
    EXPECT_TRUE(nextWait.IsDone());
}

TEST_F(DeferralTrackerTests, ACompleteFromAnotherThreadResumesTheRaiserOnItsDispatcher)
{
    auto args = std::make_shared<EnteredBackgroundEventArgs>();
    auto const deferral = args->GetDeferral();
    auto const resumedOnDispatcher = std::make_shared<bool>(false);
    // Both arguments are taken by value, so the coroutine frame keeps its own copies across
    // co_await. The lambda captures nothing, as captures would live in the lambda object and not
    // in the frame.
    auto raise = [](std::shared_ptr<EnteredBackgroundEventArgs> e, std::shared_ptr<bool> resumed) -> foundation::IAsyncAction {
        foundation::IAsyncAction wait = e->WhenDeferralsCompleteAsync();
        co_await wait;
        *resumed = foundation::Dispatcher::Current() != nullptr && foundation::Dispatcher::Current()->HasThreadAccess();
    };
    auto const raising = raise(args, resumedOnDispatcher);
    // The arguments may be gone before the handler completes.
    args.reset();
    // Joined before Run, so the completion has already happened on the other thread and only the
    // resumption is left for the dispatcher.
    std::thread([deferral] { deferral->Complete(); }).join();
    Run(raising);
    EXPECT_TRUE(*resumedOnDispatcher);
}
