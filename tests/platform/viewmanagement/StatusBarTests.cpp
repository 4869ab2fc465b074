/*
 * Checks the status bar and its progress indicator. The indicator's operations go to the current
 * host and finish within the call, so their results can be read without running the dispatcher.
 * The bar's own colours, opacity and visibility are kept in the bar and leave no trace in the
 * host's log. Tests first tell the host whether it has a status bar, since getting the bar fails
 * without one.
 */
#include "../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/viewmanagement/StatusBar.h>

#include <gtest/gtest.h>

using namespace platform::foundation;
using namespace platform::host;
using namespace platform::viewmanagement;

namespace {

using StatusBarTests = platformtests::HostedTest;

} // namespace

TEST_F(StatusBarTests, WithoutAStatusBarTheHostHasNone)
{
    host->SetHasStatusBar(false);
    EXPECT_THROW(StatusBar::GetForCurrentView(), InvalidOperationException);
}

TEST_F(StatusBarTests, OneStatusBarPerViewWithOneIndicator)
{
    host->SetHasStatusBar(true);
    auto const bar = StatusBar::GetForCurrentView();
    EXPECT_EQ(StatusBar::GetForCurrentView(), bar);
    // Both calls must give the same object, or text set through one would be missing when shown
    // through the other.
    EXPECT_EQ(bar->ProgressIndicator(), bar->ProgressIndicator());
}

TEST_F(StatusBarTests, IndicatorShowAndHideReachTheHostAtOnce)
{
    host->SetHasStatusBar(true);
    auto const indicator = StatusBar::GetForCurrentView()->ProgressIndicator();

    // No text has been set yet; the host gets this as an empty string, seen as '' in the log.
    auto const showUntitled = indicator->ShowAsync();
    EXPECT_TRUE(showUntitled.IsDone()) << "absent text";
    indicator->Text("Save successful!");
    auto const show = indicator->ShowAsync();
    EXPECT_TRUE(show.IsDone());
    EXPECT_EQ(host->StatusBarText(), std::optional<std::string>("Save successful!"));
    auto const hide = indicator->HideAsync();
    EXPECT_TRUE(hide.IsDone());
    // Finished does not mean successful: asking for the result would throw a stored failure.
    hide.GetResults();

    EXPECT_EQ(host->Log(),
        (std::vector<std::string> { "status bar show ''", "status bar show 'Save successful!'", "status bar hide" }));
    // Hiding clears the host's text altogether, which differs from showing an empty one.
    EXPECT_EQ(host->StatusBarText(), std::nullopt);
    EXPECT_EQ(indicator->ProgressValue(), std::nullopt) << "showing sets no progress value";
}

TEST_F(StatusBarTests, AFailingHostFailsTheOperation)
{
    host->SetHasStatusBar(true);
    auto const indicator = StatusBar::GetForCurrentView()->ProgressIndicator();
    // The host is taken away after the indicator was obtained, so the failure arises in showing
    // and not in getting the bar. It is stored in the operation and thrown when the result is
    // asked for.
    Host::CurrentScope const noHost(nullptr);
    auto const show = indicator->ShowAsync();
    ASSERT_TRUE(show.IsDone());
    EXPECT_THROW(show.GetResults(), InvalidOperationException);
}

TEST_F(StatusBarTests, BarKeepsItsLookAndVisibility)
{
    host->SetHasStatusBar(true);
    auto const bar = StatusBar::GetForCurrentView();
    // A new bar is visible and has no background colour of its own, which is different from black
    // or transparent.
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->BackgroundColor(), std::nullopt);

    bar->BackgroundColor(platform::ui::Color::FromArgb(255, 0x1f, 0x1f, 0x1f));
    bar->ForegroundColor(platform::ui::Color::FromArgb(255, 255, 255, 255));
    bar->BackgroundOpacity(1.0);
    Run(bar->HideAsync());
    EXPECT_FALSE(bar->IsVisible());
    Run(bar->ShowAsync());
    EXPECT_TRUE(bar->IsVisible());
    // Hiding and showing must not reset the look. The colour's arguments are alpha, red, green,
    // blue, so 255 first means opaque.
    EXPECT_EQ(bar->BackgroundColor(), platform::ui::Color::FromArgb(255, 0x1f, 0x1f, 0x1f));
    EXPECT_EQ(bar->ForegroundColor(), (platform::ui::Color { 255, 255, 255, 255 }));
    EXPECT_EQ(bar->BackgroundOpacity(), 1.0);
    EXPECT_TRUE(host->Log().empty()) << "the bar's own look is not the indicator's";
}
