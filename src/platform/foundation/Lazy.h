#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::foundation {

// A value made by its factory on the first read and kept. Reads from several
// threads are safe: the factory runs at most once to completion, and racing
// first reads wait for it. A factory that throws passes its exception to the
// reader and leaves the value unmade, so the next read tries again.
template<class T>
class Lazy {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    explicit Lazy(Factory factory)
        : _factory(std::move(factory))
    {
    }
    Lazy(Lazy const&) = delete;
    Lazy& operator=(Lazy const&) = delete;

    std::shared_ptr<T> const& Value()
    {
        std::call_once(_once, [this] {
            _value = _factory();
            _created.store(true, std::memory_order_release);
        });
        return _value;
    }

    // Whether a read has made the value (without making it).
    bool IsValueCreated() const { return _created.load(std::memory_order_acquire); }

private:
    Factory const _factory;
    std::once_flag _once;
    std::shared_ptr<T> _value;
    std::atomic<bool> _created { false };
};

} // namespace platform::foundation
