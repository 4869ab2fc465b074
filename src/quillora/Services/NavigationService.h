#pragma once

#include <platform/foundation/Event.h>
#include <platform/foundation/Object.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/navigation/NavigationEventArgs.h>
#include <platform/xaml/navigation/NavigationFailedEventArgs.h>
#include <platform/xaml/navigation/NavigationTransitionInfo.h>

#include <memory>

namespace Quillora::Services {

// The one way the program changes pages: drives the frame in the window,
// passes that frame's navigation events on to its own subscribers, and
// refuses to navigate again to the page already shown with the same
// parameter. User-interface thread only; the two events may be subscribed to
// from any thread.
class NavigationService {
public:
    NavigationService() = delete;

    using NavigatedEvent = platform::foundation::Event<platform::foundation::IInspectable const&,
        std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> const&>;
    using NavigationFailedEvent = platform::foundation::Event<platform::foundation::IInspectable const&,
        std::shared_ptr<platform::xaml::navigation::NavigationFailedEventArgs> const&>;

    // Raised with the frame's own sender and arguments after it navigated or
    // failed to.
    static platform::foundation::EventToken Navigated(platform::xaml::navigation::NavigatedEventHandler handler);
    static void Navigated(platform::foundation::EventToken token);
    static platform::foundation::EventToken NavigationFailed(
        platform::xaml::navigation::NavigationFailedEventHandler handler);
    static void NavigationFailed(platform::foundation::EventToken token);

    // The frame the service drives. Until one is found, every read looks at
    // the window's content and binds the service to it when it is a frame;
    // the found frame is then kept for the rest of the process.
    static std::shared_ptr<platform::xaml::controls::Frame> Frame();
    // Moves the service (and its two subscriptions) to another frame; null unbinds it.
    static void Frame(std::shared_ptr<platform::xaml::controls::Frame> value);

    // Without a frame there is nothing to go back or forward in: false.
    static bool CanGoBack();
    static bool CanGoForward();
    // Left to the frame, which decides what an empty stack means; the caller
    // tests CanGoBack / CanGoForward first. Without a frame: an
    // InvalidOperationException.
    static void GoBack();
    static void GoForward();

    // False, without navigating, when the frame already shows a page of
    // exactly that type and the parameter is absent or equals (by its own
    // equality) the parameter of the last successful navigation. Otherwise
    // the frame's answer; a navigation that happened records the parameter.
    // Without a frame: an InvalidOperationException.
    static bool Navigate(platform::foundation::TypeName pageType, platform::foundation::IInspectable parameter = nullptr,
        std::shared_ptr<platform::xaml::navigation::NavigationTransitionInfo> infoOverride = nullptr);

    template<class Page>
    static bool Navigate(platform::foundation::IInspectable parameter = nullptr,
        std::shared_ptr<platform::xaml::navigation::NavigationTransitionInfo> infoOverride = nullptr)
    {
        return Navigate(platform::foundation::TypeName { &Page::StaticType() }, std::move(parameter),
            std::move(infoOverride));
    }

private:
    static void RegisterFrameEvents();
    static void UnregisterFrameEvents();
    static void Frame_Navigated(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> const& e);
    static void Frame_NavigationFailed(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::xaml::navigation::NavigationFailedEventArgs> const& e);
    static std::shared_ptr<platform::xaml::controls::Frame> RequireFrame();
};

} // namespace Quillora::Services
