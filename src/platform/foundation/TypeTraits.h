#pragma once

#include "Object.h"
#include "PropertyValue.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace platform::foundation {

template<class T>
struct IsOptional : std::false_type { };
template<class T>
struct IsOptional<std::optional<T>> : std::true_type { };
template<class T>
inline constexpr bool IsOptionalV = IsOptional<T>::value;

template<class T>
struct IsSharedPtr : std::false_type { };
template<class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { };
template<class T>
inline constexpr bool IsSharedPtrV = IsSharedPtr<T>::value;

// A readable name of a C++ type that stands for a platform value or object,
// for the runtime type names of generic classes ("RelayCommand`1[Windows.UI.
// Xaml.ElementTheme]"): the platform's full name where the type has one, else
// the compiler's name. An optional and a shared_ptr are named after what they hold.
template<class T>
std::string PlatformTypeName()
{
    if constexpr (IsOptionalV<T>) {
        return PlatformTypeName<typename T::value_type>();
    } else if constexpr (IsSharedPtrV<T>) {
        return PlatformTypeName<typename T::element_type>();
    } else if constexpr (std::is_base_of_v<Object, T>) {
        return T::StaticType().FullName();
    } else if constexpr (std::is_enum_v<T>) {
        return TypeOf<T>().FullName();
    } else if constexpr (requires { ValueTypeTraits<T>::StaticType(); }) {
        return ValueTypeTraits<T>::StaticType().FullName();
    } else {
        return typeid(T).name();
    }
}

} // namespace platform::foundation
