#pragma once

#include "../foundation/Object.h"

#include <functional>
#include <memory>

namespace platform::xaml {

class DependencyObject;
class DependencyProperty;

// What changed: the property and its effective value before and after.
struct DependencyPropertyChangedEventArgs {
    std::shared_ptr<DependencyProperty> Property;
    foundation::IInspectable OldValue;
    foundation::IInspectable NewValue;
};

// The callback of a property's metadata. It runs after the new value has been
// stored, so GetValue inside it reads the new value.
using PropertyChangedCallback
    = std::function<void(std::shared_ptr<DependencyObject> const& d, DependencyPropertyChangedEventArgs const& e)>;

// The default value and change callback of a dependency property.
class PropertyMetadata : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.PropertyMetadata", foundation::Object)

    PropertyMetadata(foundation::IInspectable defaultValue, PropertyChangedCallback callback)
        : _defaultValue(std::move(defaultValue))
        , _callback(std::move(callback))
    {
    }

    static std::shared_ptr<PropertyMetadata> Create(
        foundation::IInspectable defaultValue, PropertyChangedCallback callback = {})
    {
        return std::make_shared<PropertyMetadata>(std::move(defaultValue), std::move(callback));
    }

    foundation::IInspectable DefaultValue() const { return _defaultValue; }
    PropertyChangedCallback const& ChangedCallback() const { return _callback; }

private:
    foundation::IInspectable const _defaultValue;
    PropertyChangedCallback const _callback;
};

} // namespace platform::xaml
