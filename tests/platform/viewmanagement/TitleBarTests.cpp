/*
 * Checks the window settings a view offers: title bar colours, preferred minimum size and whether
 * content extends into the title bar. The settings are reached through whichever view is current,
 * while the fixture's host shows what arrives on the window side. Each test reads the untouched
 * state first, so a later value can only come from its own call.
 */
#include "../HostedTest.h"

#include <platform/appmodel/core/CoreApplication.h>
#include <platform/foundation/HeadlessDispatcher.h>
#include <platform/ui/Colors.h>
#include <platform/viewmanagement/ApplicationView.h>

#include <gtest/gtest.h>

using namespace platform::foundation;
using namespace platform::viewmanagement;
using platform::appmodel::core::CoreApplication;

namespace {

using TitleBarTests = platformtests::HostedTest;

TEST_F(TitleBarTests, TitleBarColoursKeepThePlatformDefaultUntilSet)
{
    auto const titleBar = ApplicationView::GetForCurrentView()->TitleBar();
    ASSERT_NE(titleBar, nullptr);
    EXPECT_EQ(ApplicationView::GetForCurrentView()->TitleBar(), titleBar);
    EXPECT_EQ(titleBar->ButtonBackgroundColor(), std::nullopt);

    titleBar->ButtonBackgroundColor(platform::ui::Colors::Transparent());
    EXPECT_EQ(titleBar->ButtonBackgroundColor(), platform::ui::Colors::Transparent());
    EXPECT_EQ(titleBar->ButtonInactiveBackgroundColor(), std::nullopt) << "each colour is its own";
    // Passing nullopt goes back to the platform default. Transparent is a set value like another
    // colour and does not mean "unset".
    titleBar->ButtonBackgroundColor(std::nullopt);
    EXPECT_EQ(titleBar->ButtonBackgroundColor(), std::nullopt);
}

TEST_F(TitleBarTests, ThePreferredMinimumSizeGoesToTheHost)
{
    EXPECT_EQ(host->WindowMinSize(), std::nullopt);
    ApplicationView::GetForCurrentView()->SetPreferredMinSize({ 320, 300 });
    EXPECT_EQ(host->WindowMinSize(), (Size { 320, 300 }));
    EXPECT_EQ(host->Log().back(), "min size 320x300");
}

TEST_F(TitleBarTests, TheCoreViewIsPerViewAndDoesNotExtendIntoTheTitleBarUntilAsked)
{
    auto const view = CoreApplication::GetCurrentView();
    EXPECT_EQ(CoreApplication::GetCurrentView(), view);
    EXPECT_EQ(view->TitleBar(), view->TitleBar());
    EXPECT_FALSE(view->TitleBar()->ExtendViewIntoTitleBar());
    view->TitleBar()->ExtendViewIntoTitleBar(true);
    EXPECT_TRUE(CoreApplication::GetCurrentView()->TitleBar()->ExtendViewIntoTitleBar());

    // A second current dispatcher acts as a second view until the end of the scope. The flag set
    // to true above must not show up there.
    Dispatcher::CurrentScope const otherView(std::make_shared<HeadlessDispatcher>());
    EXPECT_FALSE(CoreApplication::GetCurrentView()->TitleBar()->ExtendViewIntoTitleBar());
}

} // namespace
