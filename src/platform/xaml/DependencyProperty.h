#pragma once

#include "PropertyMetadata.h"

#include "../foundation/PropertyValue.h"
#include "../foundation/TypeTraits.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform::xaml {

// The identity of a property that DependencyObject stores: name, value type,
// owner type and metadata. Registered once per owner class; registrations keep
// their order per owner. Classes hold theirs in function-local statics and
// touch them from their constructors, so an instance's properties (and its
// bases') are registered by the time it exists.
class DependencyProperty final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DependencyProperty", foundation::Object)

    // A second registration of the same name for the same owner is an
    // InvalidOperationException; an absent metadata gets a default of null.
    static std::shared_ptr<DependencyProperty> Register(std::string name, foundation::Type const& propertyType,
        foundation::Type const& ownerType, std::shared_ptr<PropertyMetadata> typeMetadata);
    static std::shared_ptr<DependencyProperty> RegisterAttached(std::string name, foundation::Type const& propertyType,
        foundation::Type const& ownerType, std::shared_ptr<PropertyMetadata> defaultMetadata);

    std::string const& Name() const { return _name; }
    foundation::Type const& PropertyType() const { return *_propertyType; }
    foundation::Type const& OwnerType() const { return *_ownerType; }
    bool IsAttached() const { return _attached; }

    // The same metadata for every type: no class overrides it.
    std::shared_ptr<PropertyMetadata> GetMetadata(foundation::Type const& forType) const;

    // The marker of "no local value" (ReadLocalValue); one object per process.
    static foundation::IInspectable const& UnsetValue();

    // The properties registered so far with exactly that owner, in registration order.
    static std::vector<std::shared_ptr<DependencyProperty>> RegisteredFor(foundation::Type const& owner);
    // The property of that name registered by the type or its nearest base
    // that has one, or null; for the markup loader.
    static std::shared_ptr<DependencyProperty> Find(foundation::Type const& type, std::string const& name);

    struct Token;
    DependencyProperty(Token const&, std::string name, foundation::Type const& propertyType,
        foundation::Type const& ownerType, std::shared_ptr<PropertyMetadata> metadata, bool attached);

private:
    static std::shared_ptr<DependencyProperty> Add(std::string name, foundation::Type const& propertyType,
        foundation::Type const& ownerType, std::shared_ptr<PropertyMetadata> metadata, bool attached);

    std::string const _name;
    foundation::Type const* const _propertyType;
    foundation::Type const* const _ownerType;
    std::shared_ptr<PropertyMetadata> const _metadata;
    bool const _attached;
};

namespace detail {

// How a typed accessor's C++ type travels as a property value: absent text and
// absent objects are null, values are boxed.
template<class T>
foundation::Type const& PropertyTypeOf()
{
    if constexpr (foundation::IsOptionalV<T>)
        return foundation::TypeOf<typename T::value_type>();
    else if constexpr (foundation::IsSharedPtrV<T>)
        return T::element_type::StaticType();
    else
        return foundation::TypeOf<T>();
}

template<class T>
foundation::IInspectable ToValue(T value)
{
    if constexpr (foundation::IsSharedPtrV<T>)
        return std::static_pointer_cast<foundation::Object>(std::move(value));
    else if constexpr (foundation::IsOptionalV<T>)
        return value ? foundation::Box(std::move(*value)) : nullptr;
    else
        return foundation::Box(std::move(value));
}

// An object of another type than T is an invalid cast; null gives the empty
// value of T (absent, null, or for a plain value a null reference error).
template<class T>
T FromValue(foundation::IInspectable const& value)
{
    if constexpr (foundation::IsSharedPtrV<T>) {
        if (!value)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<typename T::element_type>(value);
        if (!typed)
            throw foundation::InvalidCastException("Unable to cast an object of type '" + value->GetType().FullName()
                + "' to type '" + T::element_type::StaticType().FullName() + "'.");
        return typed;
    } else if constexpr (foundation::IsOptionalV<T>) {
        if (!value)
            return std::nullopt;
        return foundation::Unbox<typename T::value_type>(value);
    } else {
        return foundation::Unbox<T>(value);
    }
}

} // namespace detail

// Registers a property whose accessors use the C++ type T.
template<class T, class Owner>
std::shared_ptr<DependencyProperty> RegisterProperty(std::string name, T defaultValue, PropertyChangedCallback callback = {})
{
    return DependencyProperty::Register(std::move(name), detail::PropertyTypeOf<T>(), Owner::StaticType(),
        PropertyMetadata::Create(detail::ToValue(std::move(defaultValue)), std::move(callback)));
}

template<class T, class Owner>
std::shared_ptr<DependencyProperty> RegisterAttachedProperty(
    std::string name, T defaultValue, PropertyChangedCallback callback = {})
{
    return DependencyProperty::RegisterAttached(std::move(name), detail::PropertyTypeOf<T>(), Owner::StaticType(),
        PropertyMetadata::Create(detail::ToValue(std::move(defaultValue)), std::move(callback)));
}

} // namespace platform::xaml
