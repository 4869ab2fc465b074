/*
 * Follows an application from Start through activation to entering the background. A recording
 * subclass notes which callback ran and on which thread, and the tests compare those notes with
 * the order of their Activate calls. Work that comes from another thread, or that waits for a
 * deferral, moves on only when the test runs the fixture's dispatcher, so the tests can look at
 * the state before and after that step.
 */
#include "../HostedTest.h"

#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/HeadlessDispatcher.h>
#include <platform/xaml/Application.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform::foundation;
using namespace platform::appmodel;
using namespace platform::appmodel::activation;
using platform::xaml::Application;

namespace {

// Records which activation callback ran, on which thread.
class RecordingApplication final : public Application {
public:
    std::vector<std::string> calls;
    // Grows in step with calls: the callback named in calls[i] ran on threads[i].
    std::vector<std::thread::id> threads;
    bool throwOnLaunch = false;

protected:
    void OnActivated(std::shared_ptr<IActivatedEventArgs> args) override { Record("OnActivated", *args); }
    void OnLaunched(std::shared_ptr<LaunchActivatedEventArgs> args) override
    {
        Record("OnLaunched", *args);
        // Thrown after recording, so a failing launch still leaves its entry in calls.
        if (throwOnLaunch)
            throw InvalidOperationException("launch failed");
    }
    void OnFileActivated(std::shared_ptr<FileActivatedEventArgs> args) override { Record("OnFileActivated", *args); }

private:
    void Record(char const* callback, IActivatedEventArgs const&)
    {
        calls.emplace_back(callback);
        threads.push_back(std::this_thread::get_id());
    }
};

// Some other kind of activation, for which there is no dedicated callback.
class ProtocolActivatedEventArgs final : public IActivatedEventArgs {
public:
    ActivationKind Kind() const override { return ActivationKind::Protocol; }
    ApplicationExecutionState PreviousExecutionState() const override { return ApplicationExecutionState::Running; }
};

// Starts each test with no current application. A non-null Application::Current() in a test then
// comes from that test's own Start.
class ApplicationStartTests : public platformtests::HostedTest {
protected:
    Application::CurrentScope const _noApplication { nullptr };
};

TEST_F(ApplicationStartTests, StartMakesTheApplicationOnTheCallingThreadAndMakesItCurrent)
{
    std::shared_ptr<RecordingApplication> made;
    std::thread::id madeOn;
    // The factory captures locals by reference, which holds because Start calls it on this thread
    // before returning.
    Application::Start([&](std::shared_ptr<platform::xaml::ApplicationInitializationCallbackParams> params) {
        EXPECT_NE(params, nullptr);
        madeOn = std::this_thread::get_id();
        made = std::make_shared<RecordingApplication>();
        return made;
    });

    EXPECT_EQ(madeOn, std::this_thread::get_id());
    EXPECT_EQ(Application::Current(), made) << "headless, the loop returns at once and the application stays current";
}

TEST_F(ApplicationStartTests, StartRefusesAMissingApplicationAndAThreadWithoutDispatcher)
{
    // A factory that returns null makes Start throw, and nothing becomes current.
    EXPECT_THROW(Application::Start([](auto) { return std::shared_ptr<Application>(); }), InvalidOperationException);
    EXPECT_EQ(Application::Current(), nullptr);

    std::exception_ptr error;
    // The new thread has no current dispatcher. An exception leaving a thread's function would end
    // the process, so it is caught there and carried over in an exception_ptr; join makes the
    // write to error visible before it is read below.
    std::thread([&] {
        try {
            Application::Start([](auto) { return std::make_shared<RecordingApplication>(); });
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    EXPECT_THROW(std::rethrow_exception(error), InvalidOperationException);
    EXPECT_EQ(Application::Current(), nullptr);
}

// Activate is called on the dispatcher's own thread here, so the callbacks run before it returns
// and the dispatcher need not be run before checking calls.
TEST_F(ApplicationStartTests, EachKindOfActivationReachesItsCallback)
{
    auto const application = std::make_shared<RecordingApplication>();
    application->Activate(std::make_shared<LaunchActivatedEventArgs>());
    application->Activate(std::make_shared<FileActivatedEventArgs>(std::vector<std::shared_ptr<platform::storage::IStorageItem>> {}));
    // The recording class has no override for protocol activation, so this one must end up in the
    // general OnActivated.
    application->Activate(std::make_shared<ProtocolActivatedEventArgs>());

    EXPECT_EQ(application->calls, (std::vector<std::string> { "OnLaunched", "OnFileActivated", "OnActivated" }));
    // Null arguments are refused with an exception to the caller; no callback runs for them.
    EXPECT_THROW(application->Activate(nullptr), ArgumentNullException);
}

TEST_F(ApplicationStartTests, AnActivationFromAnotherThreadRunsOnTheApplicationsDispatcher)
{
    auto const application = std::make_shared<RecordingApplication>();
    // Joining first means Activate has already returned when calls is checked, so an empty list
    // shows queued work and not a slow thread.
    std::thread([&] { application->Activate(std::make_shared<LaunchActivatedEventArgs>()); }).join();
    EXPECT_TRUE(application->calls.empty()) << "queued, not run on the calling thread";

    dispatcher->RunUntilIdle();
    ASSERT_EQ(application->calls, std::vector<std::string> { "OnLaunched" });
    // front() is valid because the ASSERT above ends the test unless exactly one call was
    // recorded.
    EXPECT_EQ(application->threads.front(), std::this_thread::get_id());
}

TEST_F(ApplicationStartTests, AnExceptionEscapingACallbackIsAnUnhandledExceptionOfTheDispatcher)
{
    auto const application = std::make_shared<RecordingApplication>();
    application->throwOnLaunch = true;
    // The exception from OnLaunched does not come back through Activate. The dispatcher keeps it
    // until the test collects it below.
    EXPECT_NO_THROW(application->Activate(std::make_shared<LaunchActivatedEventArgs>()));

    auto const errors = dispatcher->TakeUnhandledExceptions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(errors.front()), InvalidOperationException);
}

TEST_F(ApplicationStartTests, EnteringTheBackgroundWaitsForTheDeferralsHandlersTook)
{
    auto const application = std::make_shared<RecordingApplication>();
    std::shared_ptr<Deferral> deferral;
    IInspectable seenSender;
    application->EnteredBackground([&](IInspectable const& sender, std::shared_ptr<EnteredBackgroundEventArgs> const& e) {
        seenSender = sender;
        // Keeping the deferral beyond the handler is what holds the operation open after the
        // handler has returned.
        deferral = e->GetDeferral();
    });

    auto const entered = application->RaiseEnteredBackgroundAsync();
    // Runs whatever is queued first, so that "not done" can only be due to the deferral.
    dispatcher->RunUntilIdle();
    EXPECT_EQ(seenSender, application);
    EXPECT_FALSE(entered.IsDone()) << "a deferral is outstanding";

    deferral->Complete();
    dispatcher->RunUntilIdle();
    EXPECT_TRUE(entered.IsDone());

    EXPECT_TRUE(std::make_shared<RecordingApplication>()->RaiseEnteredBackgroundAsync().IsDone())
        << "no handler, no deferral: done at once";
}

} // namespace
