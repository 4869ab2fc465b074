#pragma once

#include "../../foundation/Dispatcher.h"
#include "../../foundation/Object.h"

#include <memory>

namespace platform::ui::core {

// The core window of a view: one per user-interface dispatcher, so each view
// (the main one and every secondary view) has its own.
class CoreWindow final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Core.CoreWindow", foundation::Object)

    struct Token;
    CoreWindow(Token const&, std::shared_ptr<foundation::Dispatcher> dispatcher);

    // The window of the current view, made on first use; on a thread without
    // a dispatcher an InvalidOperationException.
    static std::shared_ptr<CoreWindow> GetForCurrentThread();

    // The dispatcher of the view's thread; null once the view is gone.
    std::shared_ptr<foundation::Dispatcher> Dispatcher() const { return _dispatcher.lock(); }

private:
    // Weak: the window is kept per dispatcher and dropped when its dispatcher goes.
    std::weak_ptr<foundation::Dispatcher> const _dispatcher;
};

} // namespace platform::ui::core
