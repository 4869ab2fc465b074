#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::foundation {

struct EventToken {
    std::int64_t Value = 0;
    explicit operator bool() const { return Value != 0; }
    bool operator==(EventToken const&) const = default;
};

// An event whose handler list is immutable and replaced by compare-and-swap, so
// adding and removing handlers is safe from any thread without a lock. A raise
// reads the list once: a handler added or removed during a raise takes effect
// from the next one. Handlers run on the raising thread, in the order added.
template<class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event const&) = delete;
    Event& operator=(Event const&) = delete;

    EventToken Add(Handler handler)
    {
        EventToken const token { NextToken() };
        auto const shared = std::make_shared<Handler const>(std::move(handler));
        auto current = _handlers.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List {});
            next->push_back({ token, shared });
            if (_handlers.compare_exchange_weak(current, std::shared_ptr<List const>(std::move(next))))
                return token;
        }
    }

    void Remove(EventToken token)
    {
        auto current = _handlers.load();
        for (;;) {
            if (!current)
                return;
            auto next = std::make_shared<List>();
            for (auto const& entry : *current) {
                if (entry.token != token)
                    next->push_back(entry);
            }
            if (next->size() == current->size())
                return;
            std::shared_ptr<List const> replacement;
            if (!next->empty())
                replacement = std::move(next);
            if (_handlers.compare_exchange_weak(current, replacement))
                return;
        }
    }

    bool HasHandlers() const
    {
        auto const list = _handlers.load();
        return list && !list->empty();
    }

    void operator()(Args... args) const { Handlers()(args...); }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler const> handler;
    };
    using List = std::vector<Entry>;

public:
    // The handler list of one read, to test for emptiness and then call without
    // reading again: a raiser can skip building its arguments when nobody listens.
    class Snapshot {
    public:
        explicit operator bool() const { return _list && !_list->empty(); }
        void operator()(Args... args) const
        {
            if (!_list)
                return;
            for (auto const& entry : *_list)
                (*entry.handler)(args...);
        }

    private:
        friend class Event;
        explicit Snapshot(std::shared_ptr<List const> list)
            : _list(std::move(list))
        {
        }
        std::shared_ptr<List const> _list;
    };

    Snapshot Handlers() const { return Snapshot(_handlers.load()); }

private:

    static std::int64_t NextToken()
    {
        static std::atomic<std::int64_t> next { 1 };
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::atomic<std::shared_ptr<List const>> _handlers;
};

// Removes a handler when it goes out of scope.
class EventRevoker {
public:
    EventRevoker() = default;
    template<class... Args>
    EventRevoker(std::weak_ptr<void> owner, Event<Args...>& event, EventToken token)
        : _revoke([owner = std::move(owner), &event, token] {
            if (auto const alive = owner.lock())
                event.Remove(token);
        })
    {
    }
    EventRevoker(EventRevoker&& other) noexcept
        : _revoke(std::exchange(other._revoke, nullptr))
    {
    }
    EventRevoker& operator=(EventRevoker&& other) noexcept
    {
        if (this != &other) {
            Revoke();
            _revoke = std::exchange(other._revoke, nullptr);
        }
        return *this;
    }
    ~EventRevoker() { Revoke(); }

    void Revoke()
    {
        if (auto revoke = std::exchange(_revoke, nullptr))
            revoke();
    }

private:
    std::function<void()> _revoke;
};

} // namespace platform::foundation
