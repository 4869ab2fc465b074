#include "ViewLifetimeControl.h"

#include "../Helpers/ResourceExtensions.h"

#include <platform/foundation/Async.h>
#include <platform/foundation/Exceptions.h>

namespace Quillora::Services {

namespace foundation = platform::foundation;
using platform::viewmanagement::ApplicationView;

struct ViewLifetimeControl::Token { };

ViewLifetimeControl::ViewLifetimeControl(Token const&, std::shared_ptr<platform::ui::core::CoreWindow> newWindow)
{
    Dispatcher(newWindow->Dispatcher());
    _window = std::move(newWindow);
    Id(ApplicationView::GetApplicationViewIdForWindow(_window));
}

std::shared_ptr<ViewLifetimeControl> ViewLifetimeControl::CreateForCurrentView()
{
    auto control = std::make_shared<ViewLifetimeControl>(Token {}, platform::ui::core::CoreWindow::GetForCurrentThread());
    // The last step of construction, once the object can be shared with the view's event.
    control->RegisterForEvents();
    return control;
}

void ViewLifetimeControl::ThrowReleased()
{
    throw foundation::InvalidOperationException(
        Helpers::ResourceExtensions::GetLocalized("ExceptionViewLifeTimeControlViewDisposal"));
}

std::int32_t ViewLifetimeControl::StartViewInUse()
{
    bool released = false;
    std::int32_t refCountCopy = 0;
    {
        std::lock_guard lock(_mutex);
        released = _released;
        if (!released)
            refCountCopy = ++_refCount;
    }
    if (released)
        ThrowReleased();
    return refCountCopy;
}

std::int32_t ViewLifetimeControl::StopViewInUse()
{
    bool released = false;
    std::int32_t refCountCopy = 0;
    {
        std::lock_guard lock(_mutex);
        released = _released;
        if (!released) {
            refCountCopy = --_refCount;
            if (refCountCopy == 0) {
                // Not awaited: the release runs after the view's pending work of
                // higher priority, and finds out then whether it still applies.
                auto const self = SharedFrom(this);
                foundation::FireAndForget(_dispatcher->RunAsync(
                    foundation::CoreDispatcherPriority::Low, [self] { self->FinalizeRelease(); }));
            }
        }
    }
    if (released)
        ThrowReleased();
    return refCountCopy;
}

foundation::EventToken ViewLifetimeControl::Released(ViewReleasedHandler handler)
{
    bool released = false;
    foundation::EventToken token;
    {
        std::lock_guard lock(_mutex);
        released = _released;
        if (!released)
            token = InternalReleased.Add(std::move(handler));
    }
    if (released)
        ThrowReleased();
    return token;
}

void ViewLifetimeControl::Released(foundation::EventToken token)
{
    std::lock_guard lock(_mutex);
    InternalReleased.Remove(token);
}

std::optional<std::string> ViewLifetimeControl::Title() const
{
    std::lock_guard lock(_mutex);
    return _title;
}

void ViewLifetimeControl::Title(std::optional<std::string> value)
{
    std::lock_guard lock(_mutex);
    _title = std::move(value);
}

void ViewLifetimeControl::RegisterForEvents()
{
    // The view's event holds the control, as the view's subscriber list does
    // on the platform: a control nobody else keeps lives until it is released.
    auto const self = SharedFrom(this);
    _consolidatedToken = ApplicationView::GetForCurrentView()->Consolidated(
        [self](auto const& sender, auto const& e) { self->ViewConsolidated(sender, e); });
}

void ViewLifetimeControl::UnregisterForEvents()
{
    ApplicationView::GetForCurrentView()->Consolidated(_consolidatedToken);
}

void ViewLifetimeControl::ViewConsolidated(std::shared_ptr<ApplicationView> const&,
    std::shared_ptr<platform::viewmanagement::ApplicationViewConsolidatedEventArgs> const&)
{
    StopViewInUse();
}

void ViewLifetimeControl::FinalizeRelease()
{
    bool justReleased = false;
    {
        std::lock_guard lock(_mutex);
        // The count alone decides: a second queued release that finds 0
        // releases (and raises Released) again.
        if (_refCount == 0) {
            _released = true;
            justReleased = true;
        }
    }
    if (!justReleased)
        return;
    UnregisterForEvents();
    // One read of the list: a subscriber added meanwhile waits for the next raise.
    InternalReleased(SharedFrom(this), nullptr);
}

} // namespace Quillora::Services
