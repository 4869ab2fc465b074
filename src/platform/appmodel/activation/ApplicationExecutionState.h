#pragma once

#include "../../foundation/PropertyValue.h"

namespace platform::appmodel::activation {

// What the program was doing before this activation: not running (first
// start, or the last run ended in a crash while in front), running (an
// activation of the running process), suspended, terminated (the last run was
// in the background when it ended), or closed by the user.
enum class ApplicationExecutionState { NotRunning = 0, Running = 1, Suspended = 2, Terminated = 3, ClosedByUser = 4 };
PLATFORM_ENUM_TYPE(ApplicationExecutionState, "Windows.ApplicationModel.Activation.ApplicationExecutionState")

} // namespace platform::appmodel::activation
