/*
 * Drives a typed activation handler, mostly through its untyped base, with a probe that records
 * what reaches it. Arguments of another type must be turned away before the probe is asked, and
 * matching ones must reach it unchanged. The operation handed back has to end or fail as the
 * probe's own does, and the test decides when that happens by completing the probe's source
 * itself.
 */
#include <quillora/Activation/ActivationHandler.h>

#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/foundation/Async.h>
#include <platform/foundation/Exceptions.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <memory>

using Quillora::Activation::ActivationHandler;
using Quillora::Activation::ActivationHandlerOf;
using platform::appmodel::activation::FileActivatedEventArgs;
using platform::appmodel::activation::LaunchActivatedEventArgs;
namespace foundation = platform::foundation;

namespace {

// Counts what the base asks of it and hands out an operation the test finishes.
class ProbeHandler final : public ActivationHandlerOf<LaunchActivatedEventArgs> {
public:
    bool Answer = true;
    int Asked = 0;
    bool ThrowAtCall = false;
    std::shared_ptr<LaunchActivatedEventArgs> Handled;
    // Copies refer to the same operation, so a test can complete it through a copy after the
    // handler is gone.
    foundation::AsyncCompletionSource<void> Handling;

protected:
    bool CanHandleInternal(std::shared_ptr<LaunchActivatedEventArgs> const&) override
    {
        ++Asked;
        return Answer;
    }
    foundation::IAsyncAction HandleInternalAsync(std::shared_ptr<LaunchActivatedEventArgs> args) override
    {
        Handled = args;
        // Leaves the call before any operation exists, unlike a failure set through Handling.
        if (ThrowAtCall)
            throw foundation::InvalidOperationException("refused at the call");
        return Handling.Operation();
    }
};

class ActivationHandlerTests : public testsupport::HeadlessTest { };

} // namespace

TEST_F(ActivationHandlerTests, CanHandleTestsTheTypeBeforeAskingCanHandleInternal)
{
    auto const launch = std::make_shared<LaunchActivatedEventArgs>();
    struct Case {
        char const* Name;
        foundation::IInspectable Args;
        // True in the rows with a wrong type, so a refusal there can only come from the type test.
        bool Answer;
        bool Expected;
        // Zero where the type alone decides, one where the probe has its say.
        int Asked;
    };
    Case const cases[] = {
        { "no arguments", nullptr, true, false, 0 },
        { "a file activation", std::make_shared<FileActivatedEventArgs>(std::vector<std::shared_ptr<platform::storage::IStorageItem>> {}),
            true, false, 0 },
        { "some other object", std::make_shared<foundation::Object>(), true, false, 0 },
        { "a launch it accepts", launch, true, true, 1 },
        { "a launch it refuses", launch, false, false, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new probe for each row, so that Asked counts from zero.
        auto const handler = std::make_shared<ProbeHandler>();
        handler->Answer = c.Answer;
        EXPECT_EQ(std::static_pointer_cast<ActivationHandler>(handler)->CanHandle(c.Args), c.Expected);
        EXPECT_EQ(handler->Asked, c.Asked);
    }
}

TEST_F(ActivationHandlerTests, HandleAsyncHandsTheArgumentsOnAndEndsWhenTheHandlerDoes)
{
    auto const args = std::make_shared<LaunchActivatedEventArgs>(LaunchActivatedEventArgs::Options { .Arguments = "x" });
    auto handler = std::make_shared<ProbeHandler>();
    auto const handling = std::static_pointer_cast<ActivationHandler>(handler)->HandleAsync(args);
    EXPECT_EQ(handler->Handled, args);
    // Running everything that is queued must not end the operation, because it waits for Handling
    // alone.
    dispatcher->RunUntilIdle();
    EXPECT_FALSE(handling.IsDone());
    // Taken before the reset below, which drops the test's only owning reference to the handler
    // and with it the way to reach Handling.
    auto const source = handler->Handling;
    std::weak_ptr<ProbeHandler> const weak = handler;
    handler.reset();
    EXPECT_FALSE(weak.expired()) << "the operation keeps its handler alive while it runs";
    source.SetResult();
    Run(handling);
    EXPECT_TRUE(weak.expired()) << "and lets go when it ends";
}

TEST_F(ActivationHandlerTests, HandleAsyncFailsWithTheHandlersError)
{
    auto const args = std::make_shared<LaunchActivatedEventArgs>();
    {
        SCOPED_TRACE("the handler's operation fails");
        auto const handler = std::make_shared<ProbeHandler>();
        auto const handling = handler->HandleAsync(args);
        // Set after HandleAsync has returned, so the error has to pass from the probe's operation
        // to the one the caller holds.
        handler->Handling.SetException(std::make_exception_ptr(foundation::IOException("disk gone")));
        EXPECT_THROW(Run(handling), foundation::IOException);
    }
    {
        SCOPED_TRACE("the handler throws before it returns an operation");
        auto const handler = std::make_shared<ProbeHandler>();
        handler->ThrowAtCall = true;
        // Declared outside the assertion so that the operation is still at hand for Run.
        foundation::IAsyncAction handling;
        ASSERT_NO_THROW(handling = handler->HandleAsync(args)) << "the failure belongs to the operation";
        EXPECT_THROW(Run(handling), foundation::InvalidOperationException);
    }
}
