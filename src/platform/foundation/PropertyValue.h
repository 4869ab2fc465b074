#pragma once

#include "Exceptions.h"
#include "Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace platform::foundation {

// Type descriptors of the value kinds that can be boxed. An enumeration gets
// one by declaring PLATFORM_ENUM_TYPE next to it.
template<class T>
struct ValueTypeTraits;

#define PLATFORM_PRIMITIVE_TYPE(CppType, FullNameText)                                      \
    template<>                                                                              \
    struct ValueTypeTraits<CppType> {                                                       \
        static ::platform::foundation::Type const& StaticType()                             \
        {                                                                                   \
            static ::platform::foundation::Type const type(FullNameText, nullptr,           \
                ::platform::foundation::Type::Kind::Primitive);                             \
            return type;                                                                    \
        }                                                                                   \
    };

PLATFORM_PRIMITIVE_TYPE(bool, "Boolean")
PLATFORM_PRIMITIVE_TYPE(std::int32_t, "Int32")
PLATFORM_PRIMITIVE_TYPE(std::uint32_t, "UInt32")
PLATFORM_PRIMITIVE_TYPE(std::int64_t, "Int64")
PLATFORM_PRIMITIVE_TYPE(std::uint64_t, "UInt64")
PLATFORM_PRIMITIVE_TYPE(double, "Double")
PLATFORM_PRIMITIVE_TYPE(std::string, "String")

// The descriptor of a boxed type value itself (a type passed as an object).
struct TypeName {
    Type const* Value = nullptr;
    bool operator==(TypeName const&) const = default;
};
PLATFORM_PRIMITIVE_TYPE(TypeName, "Windows.UI.Xaml.Interop.TypeName")

template<class T>
Type const& TypeOf()
{
    if constexpr (std::is_enum_v<T>)
        return PlatformEnumType(static_cast<T*>(nullptr)); // found by argument-dependent lookup
    else if constexpr (std::is_base_of_v<Object, T>)
        return T::StaticType();
    else
        return ValueTypeTraits<T>::StaticType();
}

// A value in an object: equal to another box of the same type and value.
template<class T>
class Boxed final : public Object {
public:
    explicit Boxed(T value)
        : _value(std::move(value))
    {
    }
    T const& Value() const { return _value; }
    Type const& GetType() const override { return TypeOf<T>(); }
    bool Equals(Object const& other) const override
    {
        auto const* box = dynamic_cast<Boxed const*>(&other);
        return box && box->_value == _value;
    }

private:
    T _value;
};

// A text box keeps its text in a shared, immutable buffer, so a large text
// can be boxed, and read back out, without a copy.
template<>
class Boxed<std::string> final : public Object {
public:
    explicit Boxed(std::string value)
        : _value(std::make_shared<std::string const>(std::move(value)))
    {
    }
    // Not null.
    explicit Boxed(std::shared_ptr<std::string const> value)
        : _value(std::move(value))
    {
    }
    std::string const& Value() const { return *_value; }
    std::shared_ptr<std::string const> const& Buffer() const { return _value; }
    Type const& GetType() const override { return TypeOf<std::string>(); }
    bool Equals(Object const& other) const override
    {
        auto const* box = dynamic_cast<Boxed const*>(&other);
        return box && (box->_value == _value || *box->_value == *_value);
    }

private:
    std::shared_ptr<std::string const> _value;
};

template<class T>
IInspectable Box(T value)
{
    return std::make_shared<Boxed<T>>(std::move(value));
}

// Shares the buffer; a null buffer boxes to an absent object, as absent text.
inline IInspectable Box(std::shared_ptr<std::string const> value)
{
    return value ? std::make_shared<Boxed<std::string>>(std::move(value)) : nullptr;
}

inline IInspectable Box(char const* value) { return Box(std::string(value)); }

// Absent text boxes to an absent object.
inline IInspectable Box(std::optional<std::string> value)
{
    return value ? Box(std::move(*value)) : nullptr;
}

inline IInspectable Box(Type const& type) { return Box(TypeName { &type }); }

// The value of a box of exactly T. An absent object is a null reference; any
// other kind of object is an invalid cast.
template<class T>
T const& Unbox(IInspectable const& value)
{
    if (!value)
        throw NullReferenceException();
    auto const* box = dynamic_cast<Boxed<T> const*>(value.get());
    if (!box)
        throw InvalidCastException("Unable to cast an object of type '" + value->GetType().FullName()
            + "' to type '" + TypeOf<T>().FullName() + "'.");
    return box->Value();
}

template<class T>
std::optional<T> TryUnbox(IInspectable const& value)
{
    auto const* box = dynamic_cast<Boxed<T> const*>(value.get());
    return box ? std::optional<T>(box->Value()) : std::nullopt;
}

// Text that may be absent: null gives absent, a text box gives its text,
// anything else is an invalid cast.
inline std::optional<std::string> UnboxText(IInspectable const& value)
{
    if (!value)
        return std::nullopt;
    return Unbox<std::string>(value);
}

} // namespace platform::foundation

// Gives an enumeration a runtime type; put it in the enumeration's namespace.
#define PLATFORM_ENUM_TYPE(EnumType, FullNameText)                                            \
    inline ::platform::foundation::Type const& PlatformEnumType(EnumType*)                      \
    {                                                                                           \
        static ::platform::foundation::Type const type(FullNameText, nullptr,                   \
            ::platform::foundation::Type::Kind::Enum);                                          \
        return type;                                                                            \
    }
