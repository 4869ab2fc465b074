#pragma once

#include "Object.h"

#include <functional>
#include <mutex>

namespace platform::foundation {

// Lets an event handler tell the raiser that its work goes on after the
// handler returned: the raiser waits until Complete(). Complete may be called
// from any thread; the first call runs the completion handler (on that
// thread), later calls do nothing. A deferral dropped without Complete never
// completes: whoever waits for it must bound the wait.
class Deferral final : public Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Foundation.Deferral", Object)

    using DeferralCompletedHandler = std::function<void()>;

    explicit Deferral(DeferralCompletedHandler handler)
        : _handler(std::move(handler))
    {
    }

    void Complete()
    {
        DeferralCompletedHandler handler;
        {
            std::lock_guard lock(_mutex);
            handler = std::exchange(_handler, nullptr);
        }
        if (handler)
            handler();
    }

private:
    std::mutex _mutex;
    DeferralCompletedHandler _handler;
};

} // namespace platform::foundation
