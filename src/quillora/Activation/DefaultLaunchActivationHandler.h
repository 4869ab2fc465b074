#pragma once

#include "ActivationHandler.h"

#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/foundation/PropertyValue.h>

#include <memory>

namespace Quillora::Activation {

// Shows the start page after a launch, unless something already filled the
// frame (a restored page, or the page of an earlier activation).
class DefaultLaunchActivationHandler final
    : public ActivationHandlerOf<platform::appmodel::activation::LaunchActivatedEventArgs> {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Activation.DefaultLaunchActivationHandler",
        ActivationHandlerOf<platform::appmodel::activation::LaunchActivatedEventArgs>)

    explicit DefaultLaunchActivationHandler(platform::foundation::TypeName navElement)
        : _navElement(navElement)
    {
    }

protected:
    // Navigates to the page with the launch's argument text as parameter; the
    // outcome of the navigation is not examined.
    platform::foundation::IAsyncAction HandleInternalAsync(
        std::shared_ptr<platform::appmodel::activation::LaunchActivatedEventArgs> args) override;
    // True while the frame shows no page (or there is no frame yet); the
    // arguments are not examined.
    bool CanHandleInternal(std::shared_ptr<platform::appmodel::activation::LaunchActivatedEventArgs> const& args) override;

private:
    platform::foundation::TypeName const _navElement;
};

} // namespace Quillora::Activation
