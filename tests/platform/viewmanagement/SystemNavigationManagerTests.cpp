/*
 * Checks the manager of the back button, one for each view, and how a back request travels. The
 * request calls the registered handler with event arguments and returns whether that handler
 * marked them as handled. Without a listener the answer is false, which leaves the request to the
 * caller.
 */
#include "../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/HeadlessDispatcher.h>
#include <platform/viewmanagement/SystemNavigationManager.h>

#include <gtest/gtest.h>

#include <thread>

using namespace platform::foundation;
using namespace platform::viewmanagement;

namespace {

using SystemNavigationManagerTests = platformtests::HostedTest;

TEST_F(SystemNavigationManagerTests, OneManagerPerViewWithTheBackButtonCollapsed)
{
    auto const manager = SystemNavigationManager::GetForCurrentView();
    EXPECT_EQ(SystemNavigationManager::GetForCurrentView(), manager);
    EXPECT_EQ(manager->AppViewBackButtonVisibility(), AppViewBackButtonVisibility::Collapsed);
    manager->AppViewBackButtonVisibility(AppViewBackButtonVisibility::Visible);
    EXPECT_EQ(manager->AppViewBackButtonVisibility(), AppViewBackButtonVisibility::Visible);

    {
        Dispatcher::CurrentScope const otherView(std::make_shared<HeadlessDispatcher>());
        EXPECT_NE(SystemNavigationManager::GetForCurrentView(), manager);
    }
    // The check runs inside the thread, so the exception is caught there and does not end the
    // program.
    std::thread([] { EXPECT_THROW(SystemNavigationManager::GetForCurrentView(), InvalidOperationException); }).join();
}

TEST_F(SystemNavigationManagerTests, ABackRequestIsHandledOnlyWhenAHandlerSaysSo)
{
    auto const manager = SystemNavigationManager::GetForCurrentView();
    EXPECT_FALSE(manager->RequestBack()) << "nobody listens";

    int calls = 0;
    bool handle = false;
    auto const token = manager->BackRequested([&](IInspectable const& sender, std::shared_ptr<BackRequestedEventArgs> const& e) {
        EXPECT_EQ(sender, manager);
        // Arguments start unhandled at each request, so the true set in one call cannot carry over
        // to another.
        EXPECT_FALSE(e->Handled());
        ++calls;
        e->Handled(handle);
    });
    EXPECT_FALSE(manager->RequestBack());
    handle = true;
    EXPECT_TRUE(manager->RequestBack());
    // Given a token instead of a handler, the same name removes the registration.
    manager->BackRequested(token);
    EXPECT_FALSE(manager->RequestBack());
    // Two requests reached the handler, one with each value of the flag; those before registration
    // and after removal did not.
    EXPECT_EQ(calls, 2);
}

} // namespace
