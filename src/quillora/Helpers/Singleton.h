#pragma once

#include <platform/foundation/ConcurrentDictionary.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Quillora::Helpers {

// One instance of T per process, made with T's parameterless constructor on
// the first read of Instance() and kept until the process ends. Any thread may
// read it. Two first reads that race may both construct a T; only one is kept
// and both get that one. A constructor that throws passes its exception to the
// reader and leaves nothing behind, so the next read tries again.
template<class T>
class Singleton {
    static_assert(std::is_default_constructible_v<T>, "a singleton needs a public parameterless constructor");

public:
    Singleton() = delete;

    static std::shared_ptr<T> Instance() { return _instances().GetOrAdd(std::type_index(typeid(T)), Factory()); }

private:
    using Instances = platform::foundation::ConcurrentDictionary<std::type_index, std::shared_ptr<T>>;
    using Maker = std::function<std::shared_ptr<T>(std::type_index)>;

    // Its only key is T itself.
    static Instances& _instances()
    {
        static Instances instances;
        return instances;
    }

    // One function object for every read, made on first use.
    static Maker const& Factory()
    {
        static Maker const factory = [](std::type_index) { return std::make_shared<T>(); };
        return factory;
    }
};

} // namespace Quillora::Helpers
