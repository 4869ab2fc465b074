/*
 * Checks that a window belongs to the view whose dispatcher is current, keeps its own content and
 * passes activation on to the host. Window::Current() finds the window through that dispatcher, so
 * the tests change the current dispatcher, or use a thread without one, to see another window or a
 * refusal.
 */
#include "../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/HeadlessDispatcher.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace platform::foundation;
using namespace platform::xaml;

namespace {

using WindowTests = platformtests::HostedTest;

} // namespace

TEST_F(WindowTests, OneWindowPerViewWithNoContentUntilSet)
{
    auto const window = Window::Current();
    EXPECT_EQ(Window::Current(), window);
    EXPECT_EQ(window->Dispatcher(), dispatcher);
    EXPECT_EQ(window->Content(), nullptr);

    auto const content = std::make_shared<controls::Grid>();
    window->Content(content);
    EXPECT_EQ(window->Content(), content);
    EXPECT_TRUE(content->IsLoaded());

    // Another view (its own dispatcher) has a window of its own.
    std::shared_ptr<Window> other;
    {
        Dispatcher::CurrentScope const scope(std::make_shared<HeadlessDispatcher>());
        // Fetched inside the scope but kept outside it, so both windows exist at once and can be
        // compared.
        other = Window::Current();
    }
    EXPECT_NE(other, window);
    EXPECT_EQ(other->Content(), nullptr);

    // A thread without a view has none.
    bool refused = false;
    // Caught within the thread, because an exception leaving its function would end the process.
    // The join lets refused be read without a race.
    std::thread([&] {
        try {
            Window::Current();
        } catch (InvalidOperationException const&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
}

TEST_F(WindowTests, ActivateTellsTheHost)
{
    EXPECT_EQ(host->WindowActivations(), 0u);
    Window::Current()->Activate();
    Window::Current()->Activate();
    // Each call reaches the host, even when the window has been activated before.
    EXPECT_EQ(host->WindowActivations(), 2u);
    EXPECT_EQ(host->Log(), (std::vector<std::string> { "window activated", "window activated" }));
}
