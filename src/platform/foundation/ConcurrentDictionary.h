#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace platform::foundation {

// A map that any thread may use. GetOrAdd runs the factory outside the lock,
// so a factory may itself use the map (or other maps) without deadlock.
template<class Key, class Value, class Hash = std::hash<Key>>
class ConcurrentDictionary {
public:
    ConcurrentDictionary() = default;
    ConcurrentDictionary(ConcurrentDictionary const&) = delete;
    ConcurrentDictionary& operator=(ConcurrentDictionary const&) = delete;

    // The value of the key, adding factory(key) when there is none. Callers
    // racing on a missing key may each run the factory; the first value stored
    // is kept, every caller gets that one, and the others are dropped. A
    // factory that throws adds nothing and its exception passes to the caller.
    template<class Factory>
    Value GetOrAdd(Key const& key, Factory const& factory)
    {
        {
            std::lock_guard lock(_mutex);
            if (auto const it = _map.find(key); it != _map.end())
                return it->second;
        }
        Value made = factory(key);
        std::unique_lock lock(_mutex);
        // try_emplace leaves `made` untouched when another caller stored first.
        Value stored = _map.try_emplace(key, std::move(made)).first->second;
        lock.unlock();
        return stored; // a dropped value dies here, outside the lock
    }

    std::optional<Value> TryGetValue(Key const& key) const
    {
        std::lock_guard lock(_mutex);
        auto const it = _map.find(key);
        return it == _map.end() ? std::nullopt : std::optional<Value>(it->second);
    }

    bool ContainsKey(Key const& key) const
    {
        std::lock_guard lock(_mutex);
        return _map.contains(key);
    }

    std::size_t Count() const
    {
        std::lock_guard lock(_mutex);
        return _map.size();
    }

private:
    mutable std::mutex _mutex;
    std::unordered_map<Key, Value, Hash> _map;
};

} // namespace platform::foundation
