#pragma once

#include "Type.h"

#include <memory>

namespace platform::foundation {

// The root of every reference object. Objects live in std::shared_ptr; a null
// pointer is an absent object.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(Object const&) = delete;
    Object& operator=(Object const&) = delete;
    virtual ~Object() = default;

    static Type const& StaticType();
    // The exact runtime type of this object.
    virtual Type const& GetType() const { return StaticType(); }
    // Identity, unless a class defines an equality of its own (boxed values do).
    virtual bool Equals(Object const& other) const { return this == &other; }

    // The platform's general two-object equality: two absent objects are equal,
    // an absent and a present one differ, otherwise the first one's Equals.
    static bool Equals(std::shared_ptr<Object const> const& a, std::shared_ptr<Object const> const& b)
    {
        if (!a || !b)
            return !a && !b;
        return a->Equals(*b);
    }

protected:
    template<class Derived>
    std::shared_ptr<Derived> SharedFrom(Derived* self)
    {
        return std::static_pointer_cast<Derived>(self->shared_from_this());
    }
    template<class Derived>
    std::weak_ptr<Derived> WeakFrom(Derived* self)
    {
        return SharedFrom(self);
    }
};

using IInspectable = std::shared_ptr<Object>;

} // namespace platform::foundation

// Declares the runtime type of a class: put it in the class body, public part.
#define PLATFORM_OBJECT_TYPE(FullNameText, BaseClass)                                         \
    static ::platform::foundation::Type const& StaticType()                                     \
    {                                                                                           \
        static ::platform::foundation::Type const type(FullNameText, &BaseClass::StaticType()); \
        return type;                                                                            \
    }                                                                                           \
    ::platform::foundation::Type const& GetType() const override { return StaticType(); }
