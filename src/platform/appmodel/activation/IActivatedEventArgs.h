#pragma once

#include "ActivationKind.h"
#include "ApplicationExecutionState.h"

#include "../../foundation/Object.h"

namespace platform::appmodel::activation {

// What every activation tells the program. The concrete arguments derive
// from it, so "is this a launch" is a cast to LaunchActivatedEventArgs.
class IActivatedEventArgs : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.Activation.IActivatedEventArgs", foundation::Object)

    virtual activation::ActivationKind Kind() const = 0;
    virtual ApplicationExecutionState PreviousExecutionState() const = 0;

protected:
    IActivatedEventArgs() = default;
};

} // namespace platform::appmodel::activation
