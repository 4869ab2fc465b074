/*
 * Checks which type names IsTypePresent reports. The answer for the status bar follows a switch on
 * the host, while the other names have a fixed answer and must match exactly.
 */
#include "../HostedTest.h"

#include <platform/foundation/ApiInformation.h>

#include <gtest/gtest.h>

#include <string>

using platform::foundation::metadata::ApiInformation;

namespace {

using ApiInformationTests = platformtests::HostedTest;

constexpr char statusBarType[] = "Windows.UI.ViewManagement.StatusBar";

} // namespace

TEST_F(ApiInformationTests, TheStatusBarIsPresentExactlyWhereTheHostHasOne)
{
    host->SetHasStatusBar(false);
    EXPECT_FALSE(ApiInformation::IsTypePresent(statusBarType));
    // The same name is asked for again after the switch is flipped, so an answer remembered from
    // the first call would fail here.
    host->SetHasStatusBar(true);
    EXPECT_TRUE(ApiInformation::IsTypePresent(statusBarType));
}

TEST_F(ApiInformationTests, PlatformTypesArePresentAndOthersAreNot)
{
    struct Case {
        std::string typeName;
        bool present;
    };
    // The refused rows include a known name with one letter too many, the same name in lower case,
    // a name without its namespace, and empty text.
    Case const cases[] = {
        { "Windows.UI.Xaml.Controls.ContentDialog", true },
        { "Windows.UI.ViewManagement.ApplicationView", true },
        { "Windows.UI.Notifications.ToastNotificationManager", true },
        { "Windows.Storage.Pickers.FileSavePicker", true },
        { "Windows.UI.ViewManagement.StatusBarX", false },
        { "windows.ui.viewmanagement.statusbar", false },
        { "Windows.Phone.UI.Input.HardwareButtons", false },
        { "String", false },
        { "", false },
    };
    for (auto const& [typeName, present] : cases) {
        SCOPED_TRACE(typeName);
        EXPECT_EQ(ApiInformation::IsTypePresent(typeName), present);
    }
}
