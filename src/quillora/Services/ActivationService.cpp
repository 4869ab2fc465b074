/*
 * Carries an activation through a fixed sequence on one window. Interactive arguments first
 * initialise the theme and settings, and the first of them to find the window empty fills it and
 * subscribes to navigation and back requests. Then at most one specialised handler acts, whether
 * the arguments are interactive or not. Interactive ones go on to the default launch handler, the
 * window's setup and activation, and the start-up tasks.
 */
#include "ActivationService.h"

#include "FileAssociationService.h"
#include "NavigationService.h"
#include "SuspendAndResumeService.h"
#include "ThemeSelectorService.h"
#include "WhatsNewDisplayService.h"

#include "../Activation/DefaultLaunchActivationHandler.h"
#include "../App.h"
#include "../Helpers/Singleton.h"
#include "../ViewModels/SettingsViewModel.h"

#include <platform/appmodel/activation/IActivatedEventArgs.h>
#include <platform/appmodel/core/CoreApplication.h>
#include <platform/foundation/Size.h>
#include <platform/ui/Colors.h>
#include <platform/viewmanagement/ApplicationView.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>

#include <exception>

namespace Quillora::Services {

namespace foundation = platform::foundation;
namespace navigation = platform::xaml::navigation;
using platform::viewmanagement::AppViewBackButtonVisibility;
using platform::viewmanagement::ApplicationView;
using platform::viewmanagement::BackRequestedEventArgs;
using platform::viewmanagement::SystemNavigationManager;

// Only stores its arguments: the shell's lazy value is not asked for until an interactive
// activation finds the window empty.
ActivationService::ActivationService(std::shared_ptr<App> const& app, foundation::TypeName defaultNavItem,
    std::shared_ptr<foundation::Lazy<platform::xaml::UIElement>> shell)
    : _app(app)
    , _shell(std::move(shell))
    , _defaultNavItem(defaultNavItem)
{
}

ActivationService::~ActivationService()
{
    if (_navigationFailedToken)
        NavigationService::NavigationFailed(_navigationFailedToken);
    if (_navigatedToken)
        NavigationService::Navigated(_navigatedToken);
    // The weak pointer is empty both when no manager was found and when the manager is already
    // gone; either way there is nothing to remove.
    if (auto const manager = _systemNavigationManager.lock())
        manager->BackRequested(_backRequestedToken);
}

foundation::IAsyncAction ActivationService::ActivateAsync(foundation::IInspectable activationArgs)
{
    // Keeps the service alive across the waits below, since the steps after them use its members.
    auto const self = SharedFrom(this);
    // Arguments that are not interactive skip the window and reach only the handler walk.
    if (IsInteractive(activationArgs)) {
        foundation::IAsyncAction initialize = InitializeAsync();
        co_await initialize;

        // Only the first activation finds the window empty; later ones keep
        // its content, and the subscriptions below are made once.
        auto const window = platform::xaml::Window::Current();
        // Tested after the wait, and no wait follows until the subscriptions are made, so of two
        // first activations that interleave only one fills the window and subscribes.
        if (!window->Content()) {
            std::shared_ptr<platform::xaml::UIElement> content = _shell ? _shell->Value() : nullptr;
            if (!content)
                content = std::make_shared<platform::xaml::controls::Frame>();
            window->Content(content);

            // Rethrows the navigation's own error, so it leaves through whoever raised the event
            // instead of being lost.
            _navigationFailedToken = NavigationService::NavigationFailed(
                [](foundation::IInspectable const&, std::shared_ptr<navigation::NavigationFailedEventArgs> const& e) {
                    std::rethrow_exception(e->Exception());
                });
            std::weak_ptr<ActivationService> const weak = self;
            _navigatedToken = NavigationService::Navigated(
                [weak](foundation::IInspectable const& sender, std::shared_ptr<navigation::NavigationEventArgs> const& e) {
                    if (auto const service = weak.lock())
                        service->Frame_Navigated(sender, e);
                });
            if (auto const manager = SystemNavigationManager::GetForCurrentView()) {
                _systemNavigationManager = manager;
                _backRequestedToken = manager->BackRequested(
                    [weak](foundation::IInspectable const& sender, std::shared_ptr<BackRequestedEventArgs> const& e) {
                        if (auto const service = weak.lock())
                            service->ActivationService_BackRequested(sender, e);
                    });
            }
        }
    }

    std::shared_ptr<Activation::ActivationHandler> activationHandler;
    // Order decides: the file association handler is asked first, and the walk stops at the first
    // acceptance. With no acceptance the handling step is skipped.
    for (auto const& fetch : GetActivationHandlers()) {
        auto handler = fetch();
        if (handler->CanHandle(activationArgs)) {
            activationHandler = std::move(handler);
            break;
        }
    }
    if (activationHandler) {
        foundation::IAsyncAction handling = activationHandler->HandleAsync(activationArgs);
        co_await handling;
    }

    if (IsInteractive(activationArgs)) {
        // Asked only after the chosen handler has finished, so its test sees what that handler did
        // to the frame.
        auto const defaultHandler = std::make_shared<Activation::DefaultLaunchActivationHandler>(_defaultNavItem);
        if (defaultHandler->CanHandle(activationArgs)) {
            foundation::IAsyncAction handling = defaultHandler->HandleAsync(activationArgs);
            co_await handling;
        }

        // The title bar and size limit are set before the window is activated; the start-up tasks
        // come after, so they run with the window active.
        SetTitlebar();
        SetMinimalWindowSize();

        platform::xaml::Window::Current()->Activate();

        foundation::IAsyncAction startup = StartupAsync();
        co_await startup;
    }
}

foundation::IAsyncAction ActivationService::InitializeAsync()
{
    // One after the other: the settings begin only once the theme service has finished, and a
    // failure there leaves them unstarted.
    foundation::IAsyncAction theme = ThemeSelectorService::InitializeAsync();
    co_await theme;
    foundation::IAsyncAction settings
        = Helpers::Singleton<ViewModels::SettingsViewModel>::Instance()->EnsureInstanceInitializedAsync();
    co_await settings;
}

foundation::IAsyncAction ActivationService::StartupAsync()
{
    ThemeSelectorService::SetRequestedTheme();
    foundation::IAsyncAction whatsNew = WhatsNewDisplayService::ShowIfAppropriateAsync();
    co_await whatsNew;
}

std::vector<std::function<std::shared_ptr<Activation::ActivationHandler>()>> ActivationService::GetActivationHandlers()
{
    return {
        [] { return std::shared_ptr<Activation::ActivationHandler>(Helpers::Singleton<FileAssociationService>::Instance()); },
        [] { return std::shared_ptr<Activation::ActivationHandler>(Helpers::Singleton<SuspendAndResumeService>::Instance()); },
    };
}

bool ActivationService::IsInteractive(foundation::IInspectable const& args)
{
    // The cast tests the object's real type; null arguments give null and so count as not
    // interactive.
    return std::dynamic_pointer_cast<platform::appmodel::activation::IActivatedEventArgs>(args) != nullptr;
}

void ActivationService::Frame_Navigated(
    foundation::IInspectable const& sender, std::shared_ptr<navigation::NavigationEventArgs> const& e)
{
    (void)sender;
    (void)e;
    SystemNavigationManager::GetForCurrentView()->AppViewBackButtonVisibility(AppViewBackButtonVisibility::Collapsed);
}

void ActivationService::ActivationService_BackRequested(
    foundation::IInspectable const& sender, std::shared_ptr<BackRequestedEventArgs> const& e)
{
    (void)sender;
    // Handled is set only when a step back was made; otherwise the request stays open for the
    // platform's own response.
    if (NavigationService::CanGoBack()) {
        NavigationService::GoBack();
        e->Handled(true);
    }
}

void ActivationService::SetTitlebar()
{
    // Only the caption buttons' backgrounds change; every other colour keeps
    // the platform's default.
    auto const titleBar = ApplicationView::GetForCurrentView()->TitleBar();
    // Active and inactive windows use separate colours, so both are made transparent; the content
    // extended below can then show behind the buttons.
    titleBar->ButtonBackgroundColor(platform::ui::Colors::Transparent());
    titleBar->ButtonInactiveBackgroundColor(platform::ui::Colors::Transparent());
    platform::appmodel::core::CoreApplication::GetCurrentView()->TitleBar()->ExtendViewIntoTitleBar(true);
}

void ActivationService::SetMinimalWindowSize()
{
    ApplicationView::GetForCurrentView()->SetPreferredMinSize(foundation::Size { 320, 300 });
}

} // namespace Quillora::Services
