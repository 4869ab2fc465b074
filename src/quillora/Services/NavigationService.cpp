/*
 * Keeps one frame and two event lists in a single process-wide state and routes page changes
 * through them. Reading the frame binds it lazily to the window's content, while the navigating
 * calls go through a variant that throws where a plain read gives null. Events of the frame arrive
 * at two static handlers, which pass them on to the subscribers held in the state, so
 * subscriptions outlast an exchange of the frame. A frame must be set or be the window's content
 * before the first navigation.
 */
#include "NavigationService.h"

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/Window.h>

#include <utility>

namespace Quillora::Services {

namespace foundation = platform::foundation;
namespace navigation = platform::xaml::navigation;
using platform::xaml::controls::Frame;

namespace {

// Made on first use, so it is gone before the frame's own statics are.
struct State {
    NavigationService::NavigatedEvent navigated;
    NavigationService::NavigationFailedEvent navigationFailed;
    std::shared_ptr<Frame> frame;
    foundation::IInspectable lastParamUsed;
    foundation::EventToken navigatedToken;
    foundation::EventToken navigationFailedToken;
};

State& TheState()
{
    // Initialisation of a local static runs once even when threads race for it, which matters
    // because a subscription from another thread may be the first use.
    static State state;
    return state;
}

} // namespace

foundation::EventToken NavigationService::Navigated(navigation::NavigatedEventHandler handler)
{
    return TheState().navigated.Add(std::move(handler));
}

void NavigationService::Navigated(foundation::EventToken token)
{
    TheState().navigated.Remove(token);
}

foundation::EventToken NavigationService::NavigationFailed(navigation::NavigationFailedEventHandler handler)
{
    return TheState().navigationFailed.Add(std::move(handler));
}

void NavigationService::NavigationFailed(foundation::EventToken token)
{
    TheState().navigationFailed.Remove(token);
}

std::shared_ptr<Frame> NavigationService::Frame()
{
    auto& state = TheState();
    // While the content is no frame, the cast gives null, nothing is registered and the next read
    // tries again. Once a frame is stored this branch is skipped, so reads do not register its
    // events a second time.
    if (!state.frame) {
        auto const window = platform::xaml::Window::Current();
        state.frame = window ? std::dynamic_pointer_cast<platform::xaml::controls::Frame>(window->Content()) : nullptr;
        RegisterFrameEvents();
    }
    return state.frame;
}

void NavigationService::Frame(std::shared_ptr<platform::xaml::controls::Frame> value)
{
    // The order matters: the tokens belong to the old frame and must go back to it before it is
    // replaced. After a null value, the next read of Frame() looks at the window's content again.
    UnregisterFrameEvents();
    TheState().frame = std::move(value);
    RegisterFrameEvents();
}

bool NavigationService::CanGoBack()
{
    auto const frame = Frame();
    return frame && frame->CanGoBack();
}

bool NavigationService::CanGoForward()
{
    auto const frame = Frame();
    return frame && frame->CanGoForward();
}

void NavigationService::GoBack()
{
    RequireFrame()->GoBack();
}

void NavigationService::GoForward()
{
    RequireFrame()->GoForward();
}

bool NavigationService::Navigate(foundation::TypeName pageType, foundation::IInspectable parameter,
    std::shared_ptr<navigation::NavigationTransitionInfo> infoOverride)
{
    auto const frame = RequireFrame();
    auto& state = TheState();
    auto const content = frame->Content();
    // The exact type: a page derived from pageType is another page.
    bool const samePage = content && &content->GetType() == pageType.Value;
    // With page A shown after a navigation with "x", asking for A with "x" or without a parameter
    // ends here; A with "y", or page B, goes on to the frame.
    if (samePage && (!parameter || foundation::Object::Equals(parameter, state.lastParamUsed)))
        return false;
    // The frame gets a copy because the parameter is still needed below. It is recorded only on
    // success: had a refused "y" been stored, a second try with "y" on the same page would be
    // turned away as a repeat.
    bool const navigated = frame->Navigate(pageType, parameter, std::move(infoOverride));
    if (navigated)
        state.lastParamUsed = std::move(parameter);
    return navigated;
}

void NavigationService::RegisterFrameEvents()
{
    auto& state = TheState();
    if (!state.frame)
        return;
    state.navigatedToken = state.frame->Navigated(&NavigationService::Frame_Navigated);
    state.navigationFailedToken = state.frame->NavigationFailed(&NavigationService::Frame_NavigationFailed);
}

void NavigationService::UnregisterFrameEvents()
{
    auto& state = TheState();
    if (!state.frame)
        return;
    // Each token is cleared as it is handed back, so the state keeps none for a registration that
    // has ended.
    state.frame->Navigated(std::exchange(state.navigatedToken, {}));
    state.frame->NavigationFailed(std::exchange(state.navigationFailedToken, {}));
}

void NavigationService::Frame_Navigated(
    foundation::IInspectable const& sender, std::shared_ptr<navigation::NavigationEventArgs> const& e)
{
    auto const handlers = TheState().navigated.Handlers();
    if (handlers)
        handlers(sender, e);
}

void NavigationService::Frame_NavigationFailed(
    foundation::IInspectable const& sender, std::shared_ptr<navigation::NavigationFailedEventArgs> const& e)
{
    auto const handlers = TheState().navigationFailed.Handlers();
    if (handlers)
        handlers(sender, e);
}

std::shared_ptr<Frame> NavigationService::RequireFrame()
{
    // Goes through Frame(), so a frame placed in the window since the last call is still found
    // before this throws.
    auto frame = Frame();
    if (!frame)
        throw foundation::InvalidOperationException("The window holds no frame to navigate in.");
    return frame;
}

} // namespace Quillora::Services
