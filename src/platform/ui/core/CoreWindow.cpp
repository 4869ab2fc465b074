/*
 * Hands out one CoreWindow per dispatcher, each holding its dispatcher weakly.
 */
#include "CoreWindow.h"

#include "../../viewmanagement/PerDispatcher.h"

namespace platform::ui::core {

// Defined only here, so other files cannot create a Token, though the constructor is public for
// make_shared to reach.
struct CoreWindow::Token { };

CoreWindow::CoreWindow(Token const&, std::shared_ptr<foundation::Dispatcher> dispatcher)
    : _dispatcher(std::move(dispatcher))
{
}

std::shared_ptr<CoreWindow> CoreWindow::GetForCurrentThread()
{
    static viewmanagement::detail::PerDispatcher<CoreWindow> windows;
    return windows.ForCurrent(
        "core window", [] { return std::make_shared<CoreWindow>(Token {}, foundation::Dispatcher::Current()); });
}

} // namespace platform::ui::core
