#pragma once

#include "../../foundation/PropertyValue.h"

namespace platform::appmodel::activation {

// Why the program was activated. Only the kinds this desktop can produce are
// listed, with the platform's values.
enum class ActivationKind { Launch = 0, Search = 1, ShareTarget = 2, File = 3, Protocol = 4 };
PLATFORM_ENUM_TYPE(ActivationKind, "Windows.ApplicationModel.Activation.ActivationKind")

} // namespace platform::appmodel::activation
