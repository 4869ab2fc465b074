/*
 * Opens the configured start page for a launch that finds the frame empty.
 */
#include "DefaultLaunchActivationHandler.h"

#include "../Services/NavigationService.h"

namespace Quillora::Activation {

namespace foundation = platform::foundation;
using platform::appmodel::activation::LaunchActivatedEventArgs;
using Quillora::Services::NavigationService;

foundation::IAsyncAction DefaultLaunchActivationHandler::HandleInternalAsync(std::shared_ptr<LaunchActivatedEventArgs> args)
{
    // Relies on CanHandle having accepted the arguments, since the base class passes null for
    // arguments of another type.
    NavigationService::Navigate(_navElement, foundation::Box(args->Arguments()));
    co_return;
}

bool DefaultLaunchActivationHandler::CanHandleInternal(std::shared_ptr<LaunchActivatedEventArgs> const& args)
{
    (void)args;
    auto const frame = NavigationService::Frame();
    // The frame is tested first so that Content() is not called on null.
    return !frame || !frame->Content();
}

} // namespace Quillora::Activation
