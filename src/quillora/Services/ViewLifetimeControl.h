#pragma once

#include <platform/foundation/Dispatcher.h>
#include <platform/foundation/Event.h>
#include <platform/foundation/EventArgs.h>
#include <platform/foundation/Object.h>
#include <platform/ui/core/CoreWindow.h>
#include <platform/viewmanagement/ApplicationView.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Quillora::Services {

class ViewLifetimeControl;

using ViewReleasedHandler = std::function<void(
    platform::foundation::IInspectable const& sender, std::shared_ptr<platform::foundation::EventArgs> const& e)>;
using ViewClosedHandler = std::function<void(
    std::shared_ptr<ViewLifetimeControl> const& viewControl, std::shared_ptr<platform::foundation::EventArgs> const& e)>;

// Keeps one secondary view alive while it is in use. Every use is counted
// (StartViewInUse / StopViewInUse, from any thread, under the control's own
// lock); the person closing the view returns one use. When the count drops to
// exactly 0 a release is queued on the view's dispatcher at Low priority: if
// the count is still 0 when it runs, the control is released for good, stops
// following the view and raises Released on the view's thread. Using a
// released control is an InvalidOperationException.
class ViewLifetimeControl final : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.ViewLifetimeControl", platform::foundation::Object)

    // On the thread of the view to control: a control of that view, following
    // its Consolidated.
    static std::shared_ptr<ViewLifetimeControl> CreateForCurrentView();

    // Both return the new count.
    std::int32_t StartViewInUse();
    std::int32_t StopViewInUse();

    // Subscribing to a released control throws and adds nothing;
    // unsubscribing always works.
    platform::foundation::EventToken Released(ViewReleasedHandler handler);
    void Released(platform::foundation::EventToken token);

    std::shared_ptr<platform::foundation::Dispatcher> const& Dispatcher() const { return _dispatcher; }
    std::int32_t Id() const { return _id; }
    std::optional<std::string> Title() const;
    void Title(std::optional<std::string> value);

    struct Token;
    ViewLifetimeControl(Token const&, std::shared_ptr<platform::ui::core::CoreWindow> newWindow);

private:
    void Dispatcher(std::shared_ptr<platform::foundation::Dispatcher> value) { _dispatcher = std::move(value); }
    void Id(std::int32_t value) { _id = value; }

    void RegisterForEvents();
    void UnregisterForEvents();
    void ViewConsolidated(std::shared_ptr<platform::viewmanagement::ApplicationView> const& sender,
        std::shared_ptr<platform::viewmanagement::ApplicationViewConsolidatedEventArgs> const& e);
    void FinalizeRelease();
    [[noreturn]] static void ThrowReleased();

    std::shared_ptr<platform::ui::core::CoreWindow> _window;
    std::int32_t _refCount = 0;
    bool _released = false;
    platform::foundation::Event<platform::foundation::IInspectable const&,
        std::shared_ptr<platform::foundation::EventArgs> const&>
        InternalReleased;
    std::shared_ptr<platform::foundation::Dispatcher> _dispatcher;
    std::int32_t _id = 0;
    std::optional<std::string> _title;

    mutable std::mutex _mutex; // the count, the flag, the Released subscriptions and the title
    platform::foundation::EventToken _consolidatedToken;
};

} // namespace Quillora::Services
