#pragma once

#include "../foundation/Dispatcher.h"
#include "../foundation/Exceptions.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::viewmanagement::detail {

// One object per user-interface dispatcher, made on first use on that
// dispatcher's thread. Dispatchers are held weakly: the object of a dispatcher
// that is gone is dropped at the next look-up.
template<class T>
class PerDispatcher {
public:
    std::shared_ptr<T> ForCurrent(char const* what, std::function<std::shared_ptr<T>()> const& make)
    {
        auto const dispatcher = foundation::Dispatcher::Current();
        if (!dispatcher)
            throw foundation::InvalidOperationException(
                std::string("There is no current view on this thread, so it has no ") + what + ".");
        return ForDispatcher(dispatcher, make);
    }

    // The object of that dispatcher, made on first use (from any thread).
    std::shared_ptr<T> ForDispatcher(
        std::shared_ptr<foundation::Dispatcher> const& dispatcher, std::function<std::shared_ptr<T>()> const& make)
    {
        std::lock_guard lock(_mutex);
        std::erase_if(_objects, [](auto const& entry) { return entry.first.expired(); });
        auto& object = _objects[dispatcher];
        if (!object)
            object = make();
        return object;
    }

    // The first object of a living dispatcher that satisfies the test, or null.
    template<class Predicate>
    std::shared_ptr<T> FindIf(Predicate const& test)
    {
        std::lock_guard lock(_mutex);
        for (auto const& [dispatcher, object] : _objects) {
            if (!dispatcher.expired() && object && test(*object))
                return object;
        }
        return nullptr;
    }

private:
    std::mutex _mutex;
    std::map<std::weak_ptr<foundation::Dispatcher>, std::shared_ptr<T>, std::owner_less<>> _objects;
};

} // namespace platform::viewmanagement::detail
