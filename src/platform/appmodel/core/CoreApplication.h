#pragma once

#include "../../foundation/Object.h"

#include <atomic>
#include <memory>

namespace platform::appmodel::core {

// How the window's frame is drawn: with ExtendViewIntoTitleBar the content
// reaches up under the title bar and the caption buttons are drawn over it.
// False until set. Any thread.
class CoreApplicationViewTitleBar final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.Core.CoreApplicationViewTitleBar", foundation::Object)

    bool ExtendViewIntoTitleBar() const { return _extendViewIntoTitleBar.load(); }
    void ExtendViewIntoTitleBar(bool value) { _extendViewIntoTitleBar.store(value); }

private:
    std::atomic<bool> _extendViewIntoTitleBar { false };
};

// The application's view of one user-interface thread.
class CoreApplicationView final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.Core.CoreApplicationView", foundation::Object)

    // The same object for the view's life.
    std::shared_ptr<CoreApplicationViewTitleBar> const& TitleBar() const { return _titleBar; }

private:
    std::shared_ptr<CoreApplicationViewTitleBar> const _titleBar = std::make_shared<CoreApplicationViewTitleBar>();
};

class CoreApplication final {
public:
    CoreApplication() = delete;

    // The view of the current dispatcher (one per user-interface dispatcher,
    // made on first use); without a current dispatcher an
    // InvalidOperationException.
    static std::shared_ptr<CoreApplicationView> GetCurrentView();
};

} // namespace platform::appmodel::core
