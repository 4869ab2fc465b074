#pragma once

#include "../foundation/Event.h"
#include "../foundation/Object.h"
#include "../foundation/PropertyValue.h"

#include <atomic>
#include <functional>
#include <memory>

namespace platform::viewmanagement {

// Whether the system's back button in the title bar shows.
enum class AppViewBackButtonVisibility { Visible = 0, Collapsed = 1, Disabled = 2 };
PLATFORM_ENUM_TYPE(AppViewBackButtonVisibility, "Windows.UI.Core.AppViewBackButtonVisibility")

// A back request of the system (the title bar's back button, the mouse's
// back button, Alt+Left). A handler that acts on it sets Handled; an
// unhandled request is left to the platform.
class BackRequestedEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Core.BackRequestedEventArgs", foundation::Object)

    bool Handled() const { return _handled; }
    void Handled(bool value) { _handled = value; }

private:
    bool _handled = false;
};

using BackRequestedEventHandler
    = std::function<void(foundation::IInspectable const& sender, std::shared_ptr<BackRequestedEventArgs> const& e)>;

// The system's back navigation of one view: one per user-interface
// dispatcher, as ApplicationView.
class SystemNavigationManager final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Core.SystemNavigationManager", foundation::Object)

    // The manager of the current dispatcher's view, made on first use; without
    // a current dispatcher an InvalidOperationException.
    static std::shared_ptr<SystemNavigationManager> GetForCurrentView();

    SystemNavigationManager() = default;

    // Collapsed until set.
    viewmanagement::AppViewBackButtonVisibility AppViewBackButtonVisibility() const { return _visibility.load(); }
    void AppViewBackButtonVisibility(viewmanagement::AppViewBackButtonVisibility value) { _visibility.store(value); }

    foundation::EventToken BackRequested(BackRequestedEventHandler handler) { return _backRequested.Add(std::move(handler)); }
    void BackRequested(foundation::EventToken token) { _backRequested.Remove(token); }

    // What the host (or a test) calls when the person asks to go back: raises
    // BackRequested on the calling thread, the manager as sender, and returns
    // whether a handler handled it.
    bool RequestBack();

private:
    std::atomic<viewmanagement::AppViewBackButtonVisibility> _visibility {
        viewmanagement::AppViewBackButtonVisibility::Collapsed
    };
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<BackRequestedEventArgs> const&> _backRequested;
};

} // namespace platform::viewmanagement
