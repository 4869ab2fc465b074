#pragma once

#include "Object.h"
#include "TypeTraits.h"

#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>

namespace platform::foundation {

// The platform's general equality of two values of one type, as two boxed
// objects would compare: two absent values are equal and an absent and a
// present one differ; objects compare by their own Equals (identity unless the
// class defines one); text by its characters, case-sensitively; numbers and
// enumerations by value, where a NaN equals a NaN (setting NaN again is no
// change).
template<class T>
bool AreEqual(T const& a, T const& b)
{
    if constexpr (IsOptionalV<T>) {
        if (!a || !b)
            return !a && !b;
        return AreEqual(*a, *b);
    } else if constexpr (IsSharedPtrV<T>) {
        using Pointee = typename T::element_type;
        if constexpr (std::is_base_of_v<Object, Pointee>)
            return Object::Equals(a, b);
        else
            return a == b;
    } else if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

} // namespace platform::foundation
