#pragma once

#include "PropertyValue.h"

namespace platform::foundation {

// A width and a height, in the platform's effective pixels.
struct Size {
    float Width = 0;
    float Height = 0;
    bool operator==(Size const&) const = default;
};
PLATFORM_PRIMITIVE_TYPE(Size, "Windows.Foundation.Size")

} // namespace platform::foundation
