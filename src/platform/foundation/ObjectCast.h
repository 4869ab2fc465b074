#pragma once

#include "Exceptions.h"
#include "Object.h"

#include <memory>

namespace platform::foundation {

// The object as a T, as a cast from object gives it: absent stays absent, an
// object of another type is an InvalidCastException.
template<class T>
std::shared_ptr<T> As(IInspectable const& value)
{
    if (!value)
        return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(value);
    if (!typed)
        throw InvalidCastException("Unable to cast an object of type '" + value->GetType().FullName() + "' to type '"
            + T::StaticType().FullName() + "'.");
    return typed;
}

// An object that must be there: an absent one is a null reference, never
// undefined behaviour.
template<class Pointer>
Pointer const& Required(Pointer const& value)
{
    if (!value)
        throw NullReferenceException();
    return value;
}

} // namespace platform::foundation
