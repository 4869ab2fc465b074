#pragma once

#include "../Activation/ActivationHandler.h"

#include <platform/foundation/Async.h>
#include <platform/foundation/Event.h>
#include <platform/foundation/Lazy.h>
#include <platform/foundation/Object.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/viewmanagement/SystemNavigationManager.h>
#include <platform/xaml/UIElement.h>
#include <platform/xaml/navigation/NavigationEventArgs.h>

#include <functional>
#include <memory>
#include <vector>

namespace Quillora {
class App;
}

namespace Quillora::Services {

// Turns an activation of the operating system into a window with content:
// puts a frame into the window on the first activation, lets the first
// activation handler that accepts the arguments act, shows the default page
// when a launch left the frame empty, sets up the title bar and the minimum
// window size, activates the window and runs the start-up tasks. One per
// process, made by App. User-interface thread only; activations are not
// serialised, so one that arrives while another waits runs its steps in
// between.
class ActivationService final : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.ActivationService", platform::foundation::Object)

    // The shell, when given and its value is not null, becomes the window's
    // content instead of a new frame.
    ActivationService(std::shared_ptr<App> const& app, platform::foundation::TypeName defaultNavItem,
        std::shared_ptr<platform::foundation::Lazy<platform::xaml::UIElement>> shell = nullptr);
    // The subscriptions of the first activation last as long as the service,
    // which lives until the process ends.
    ~ActivationService() override;

    // Nothing is caught: a failure of the theme, a handler, a navigation or
    // the start-up tasks ends the operation with it.
    platform::foundation::IAsyncAction ActivateAsync(platform::foundation::IInspectable activationArgs);

private:
    platform::foundation::IAsyncAction InitializeAsync();
    platform::foundation::IAsyncAction StartupAsync();
    // Each handler is fetched from its Singleton only when the walk reaches it.
    std::vector<std::function<std::shared_ptr<Activation::ActivationHandler>()>> GetActivationHandlers();
    bool IsInteractive(platform::foundation::IInspectable const& args);
    void Frame_Navigated(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> const& e);
    void ActivationService_BackRequested(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::viewmanagement::BackRequestedEventArgs> const& e);
    void SetTitlebar();
    void SetMinimalWindowSize();

    // Weak: App owns the service.
    std::weak_ptr<App> const _app;
    std::shared_ptr<platform::foundation::Lazy<platform::xaml::UIElement>> const _shell;
    platform::foundation::TypeName const _defaultNavItem;

    platform::foundation::EventToken _navigationFailedToken;
    platform::foundation::EventToken _navigatedToken;
    std::weak_ptr<platform::viewmanagement::SystemNavigationManager> _systemNavigationManager;
    platform::foundation::EventToken _backRequestedToken;
};

} // namespace Quillora::Services
