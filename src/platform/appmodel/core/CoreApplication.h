#pragma once

#include "../../foundation/Dispatcher.h"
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

    CoreApplicationView() = default;
    // A view that keeps its dispatcher alive (a secondary view).
    explicit CoreApplicationView(std::shared_ptr<foundation::Dispatcher> ownDispatcher)
        : _dispatcher(ownDispatcher)
        , _ownDispatcher(std::move(ownDispatcher))
    {
    }

    // The dispatcher of the view's thread; null once it is gone.
    std::shared_ptr<foundation::Dispatcher> Dispatcher() const { return _dispatcher.lock(); }
    bool IsMain() const { return !_ownDispatcher; }

    // The same object for the view's life.
    std::shared_ptr<CoreApplicationViewTitleBar> const& TitleBar() const { return _titleBar; }

private:
    friend class CoreApplication;

    std::shared_ptr<CoreApplicationViewTitleBar> const _titleBar = std::make_shared<CoreApplicationViewTitleBar>();
    std::weak_ptr<foundation::Dispatcher> _dispatcher;
    std::shared_ptr<foundation::Dispatcher> const _ownDispatcher;
};

class CoreApplication final {
public:
    CoreApplication() = delete;

    // The view of the current dispatcher (one per user-interface dispatcher,
    // made on first use); without a current dispatcher an
    // InvalidOperationException.
    static std::shared_ptr<CoreApplicationView> GetCurrentView();

    // A secondary view with a dispatcher of its own (a ViewDispatcher on the
    // calling thread's dispatcher), so it has its own Window::Current,
    // ApplicationView and CoreWindow for the work queued on it. The view
    // lives until the process ends. Without a current dispatcher an
    // InvalidOperationException.
    static std::shared_ptr<CoreApplicationView> CreateNewView();
};

} // namespace platform::appmodel::core
