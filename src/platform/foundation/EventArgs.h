#pragma once

#include "Object.h"

#include <memory>

namespace platform::foundation {

// An event argument that carries nothing. Raisers of such events pass the one
// shared instance, so a handler may compare it by identity.
class EventArgs : public Object {
public:
    PLATFORM_OBJECT_TYPE("System.EventArgs", Object)

    static std::shared_ptr<EventArgs> const& Empty();
};

} // namespace platform::foundation
