/*
 * Checks the handler that shows a start page at launch, using the fixture's window frame and its
 * record of navigations. The handler accepts a launch as long as the frame is empty, then
 * navigates the bound frame to the page type it was built with and passes the launch text as the
 * parameter. A navigation that cannot succeed becomes a failed operation, which the last test
 * provokes with a page the application was never told about.
 */
#include "ActivationTestSupport.h"

#include <quillora/Activation/DefaultLaunchActivationHandler.h>

#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace activationtests;
using Quillora::Activation::DefaultLaunchActivationHandler;
using Quillora::Services::NavigationService;
using platform::appmodel::activation::ApplicationExecutionState;
using platform::appmodel::activation::FileActivatedEventArgs;
using platform::appmodel::activation::LaunchActivatedEventArgs;

namespace {

class StartPage final : public platform::xaml::controls::Page {
public:
    PLATFORM_OBJECT_TYPE("DefaultLaunchActivationHandlerTests.StartPage", platform::xaml::controls::Page)
};

// Shown by the test itself, so a refusal is seen to depend on a page being there and not on it
// being the handler's own.
class OtherPage final : public platform::xaml::controls::Page {
public:
    PLATFORM_OBJECT_TYPE("DefaultLaunchActivationHandlerTests.OtherPage", platform::xaml::controls::Page)
};

// Registered nowhere: the frame cannot make it.
class UnknownPage final : public platform::xaml::controls::Page {
public:
    PLATFORM_OBJECT_TYPE("DefaultLaunchActivationHandlerTests.UnknownPage", platform::xaml::controls::Page)
};

class DefaultLaunchActivationHandlerTests : public ActivationTest {
protected:
    DefaultLaunchActivationHandlerTests()
    {
        // The base has already built the application; without these entries navigating to either
        // page would fail.
        application->Register<StartPage>();
        application->Register<OtherPage>();
    }

    static std::shared_ptr<LaunchActivatedEventArgs> Launch(
        std::string arguments, ApplicationExecutionState previous = ApplicationExecutionState::NotRunning)
    {
        return std::make_shared<LaunchActivatedEventArgs>(
            LaunchActivatedEventArgs::Options { .Arguments = std::move(arguments), .PreviousExecutionState = previous });
    }

    std::shared_ptr<DefaultLaunchActivationHandler> const handler
        = std::make_shared<DefaultLaunchActivationHandler>(foundation::TypeName { &StartPage::StaticType() });
};

} // namespace

TEST_F(DefaultLaunchActivationHandlerTests, AcceptsALaunchOnlyWhileTheFrameShowsNoPage)
{
    // Text and earlier state vary here, and neither may change the answer.
    std::shared_ptr<LaunchActivatedEventArgs> const launches[] = { Launch(""), Launch("--anything"),
        Launch("", ApplicationExecutionState::Terminated), Launch("", ApplicationExecutionState::Running) };
    auto const files = std::make_shared<FileActivatedEventArgs>(std::vector<std::shared_ptr<platform::storage::IStorageItem>> {});

    // Asking four times in a row also shows that CanHandle does not fill the frame itself.
    for (auto const& launch : launches)
        EXPECT_TRUE(handler->CanHandle(launch)) << "empty frame, arguments '" << launch->Arguments() << "'";
    EXPECT_FALSE(handler->CanHandle(files)) << "not a launch";

    // Whatever page is shown, and whatever the launch says.
    ASSERT_TRUE(NavigationService::Navigate(foundation::TypeName { &OtherPage::StaticType() }));
    for (auto const& launch : launches)
        EXPECT_FALSE(handler->CanHandle(launch)) << "a page shown, arguments '" << launch->Arguments() << "'";
}

TEST_F(DefaultLaunchActivationHandlerTests, ShowsItsPageWithTheLaunchArgumentTextAsParameter)
{
    for (std::string const arguments : { "--open-recent notes", "" }) {
        SCOPED_TRACE("arguments '" + arguments + "'");
        // The first round leaves a page in the frame and an entry in the record, so both are
        // cleared to make the second round a first launch again.
        ReplaceFrame();
        navigations.clear();

        Run(handler->HandleAsync(Launch(arguments)));

        EXPECT_EQ(ShownPage(), &StartPage::StaticType());
        // Stops the test here if the count is wrong, since the next check reads the first entry.
        ASSERT_EQ(navigations.size(), 1u);
        // Text, also when empty: never absent, never a file.
        EXPECT_EQ(foundation::UnboxText(navigations[0].Parameter), arguments);
    }
}

TEST_F(DefaultLaunchActivationHandlerTests, AFailedNavigationFailsTheHandling)
{
    auto const failing = std::make_shared<DefaultLaunchActivationHandler>(foundation::TypeName { &UnknownPage::StaticType() });
    // The call itself returns normally; the error comes out when the operation is run.
    auto const handling = failing->HandleAsync(Launch(""));
    EXPECT_THROW(Run(handling), foundation::InvalidOperationException) << "no handler catches";
    EXPECT_EQ(ShownPage(), nullptr);
}
