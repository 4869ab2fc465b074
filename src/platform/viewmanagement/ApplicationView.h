#pragma once

#include "ApplicationViewTitleBar.h"

#include "../foundation/Dispatcher.h"
#include "../foundation/Event.h"
#include "../foundation/Object.h"
#include "../foundation/Size.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform::ui::core {
class CoreWindow;
}

namespace platform::viewmanagement {

class ApplicationView;

// What a view's Consolidated carries: whether the person closed it.
class ApplicationViewConsolidatedEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.ViewManagement.ApplicationViewConsolidatedEventArgs", foundation::Object)

    explicit ApplicationViewConsolidatedEventArgs(bool isUserInitiated)
        : _isUserInitiated(isUserInitiated)
    {
    }
    bool IsUserInitiated() const { return _isUserInitiated; }

private:
    bool const _isUserInitiated;
};

using ApplicationViewConsolidatedHandler = std::function<void(std::shared_ptr<ApplicationView> const& sender,
    std::shared_ptr<ApplicationViewConsolidatedEventArgs> const& args)>;

// The window of one view. There is one per user-interface dispatcher: the
// view of the calling thread is the one of the dispatcher current there.
class ApplicationView final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.ViewManagement.ApplicationView", foundation::Object)

    // The view of the current dispatcher, made on first use; without a current
    // dispatcher an InvalidOperationException.
    static std::shared_ptr<ApplicationView> GetForCurrentView();

    explicit ApplicationView(std::int32_t id);

    // The id of the view whose core window that is (made on first use, as
    // GetForCurrentView does on that window's thread). A null window is an
    // ArgumentNullException.
    static std::int32_t GetApplicationViewIdForWindow(std::shared_ptr<ui::core::CoreWindow> const& window);

    // The view of that dispatcher, made on first use; for the platform's own
    // classes, which know a view by its dispatcher (Window::Activate).
    static std::shared_ptr<ApplicationView> GetForDispatcher(std::shared_ptr<foundation::Dispatcher> const& dispatcher);

    // What a host calls when the person closes a view's window: Consolidated
    // is raised on the view's dispatcher, after the call has returned. False
    // when no living view has that id.
    static bool CloseView(std::int32_t viewId);

    std::string Title() const;
    // Stores the title and hands it to the host's window title.
    void Title(std::string value);
    std::int32_t Id() const { return _id; }

    // A view made by CoreApplication::CreateNewView: it has a window of its
    // own, and its title goes to that window.
    bool IsSecondary() const { return _secondary; }

    // Raised on the view's thread when the view is closed (consolidated).
    foundation::EventToken Consolidated(ApplicationViewConsolidatedHandler handler)
    {
        return _consolidated.Add(std::move(handler));
    }
    void Consolidated(foundation::EventToken token) { _consolidated.Remove(token); }

    // The colours of this view's title bar; the same object for the view's life.
    std::shared_ptr<ApplicationViewTitleBar> const& TitleBar() const { return _titleBar; }

    // The smallest size the person may make the window: handed to the host,
    // which keeps the window from being resized below it.
    void SetPreferredMinSize(foundation::Size minSize);

private:
    static std::shared_ptr<ApplicationView> Make(std::shared_ptr<foundation::Dispatcher> const& dispatcher);

    std::int32_t const _id;
    bool _secondary = false;
    std::weak_ptr<foundation::Dispatcher> _dispatcher;
    foundation::Event<std::shared_ptr<ApplicationView> const&, std::shared_ptr<ApplicationViewConsolidatedEventArgs> const&>
        _consolidated;
    std::shared_ptr<ApplicationViewTitleBar> const _titleBar = std::make_shared<ApplicationViewTitleBar>();
    mutable std::mutex _mutex;
    std::string _title;
};

} // namespace platform::viewmanagement
