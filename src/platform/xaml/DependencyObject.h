#pragma once

#include "DependencyProperty.h"

#include "../foundation/Dispatcher.h"
#include "../foundation/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::xaml {

using DependencyPropertyChangedCallback
    = std::function<void(std::shared_ptr<DependencyObject> const& sender, std::shared_ptr<DependencyProperty> const& dp)>;

// An object that stores dependency-property values. Used on the thread of the
// dispatcher it was made on, like every element; nothing here locks.
class DependencyObject : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DependencyObject", foundation::Object)

    DependencyObject();

    // The local value, else the metadata default.
    foundation::IInspectable GetValue(std::shared_ptr<DependencyProperty> const& dp) const;
    // A value equal (Object::Equals) to the current one changes nothing and
    // calls nobody. Otherwise the value is stored, then the metadata callback
    // runs, then the callbacks registered for the property, in registration
    // order. Setting UnsetValue() clears the local value.
    void SetValue(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable value);
    // Removes the local value; notifies as SetValue when the default differs.
    void ClearValue(std::shared_ptr<DependencyProperty> const& dp);
    // The local value, or DependencyProperty::UnsetValue() when there is none.
    foundation::IInspectable ReadLocalValue(std::shared_ptr<DependencyProperty> const& dp) const;

    // Called after each real change of the property, once the metadata callback
    // has run. A callback registered or unregistered during a notification
    // takes effect from the next one.
    std::int64_t RegisterPropertyChangedCallback(
        std::shared_ptr<DependencyProperty> const& dp, DependencyPropertyChangedCallback callback);
    void UnregisterPropertyChangedCallback(std::shared_ptr<DependencyProperty> const& dp, std::int64_t token);

    // The dispatcher current when the object was made (null on a thread
    // without one, or once that dispatcher is gone).
    std::shared_ptr<foundation::Dispatcher> Dispatcher() const { return _dispatcher.lock(); }

    // Typed access for accessors: see detail::ToValue / FromValue.
    template<class T>
    T GetValueAs(std::shared_ptr<DependencyProperty> const& dp) const
    {
        return detail::FromValue<T>(GetValue(dp));
    }
    template<class T>
    void SetValueAs(std::shared_ptr<DependencyProperty> const& dp, T value)
    {
        SetValue(dp, detail::ToValue(std::move(value)));
    }

protected:
    // For classes that check a value before it is stored: runs only for a real
    // change; an exception refuses the value and nothing is stored.
    virtual void OnPropertyChanging(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable const& newValue);
    // For classes that react to their own properties: runs after the store and
    // before the metadata callback.
    virtual void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e);
    // Runs before each read of a value (GetValue, ReadLocalValue, and the read
    // of the old value in SetValue), so a class whose current value lives
    // elsewhere, such as text kept by an editing widget, can store it first.
    virtual void OnReadingValue(std::shared_ptr<DependencyProperty> const& dp) const;

private:
    void Notify(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable oldValue,
        foundation::IInspectable newValue);

    using CallbackList = std::vector<std::pair<std::int64_t, std::shared_ptr<DependencyPropertyChangedCallback const>>>;

    // Weak: a view's objects must not keep its dispatcher (and so its window) alive.
    std::weak_ptr<foundation::Dispatcher> const _dispatcher;
    std::map<DependencyProperty const*, foundation::IInspectable> _values;
    // Replaced, never changed in place, so a notification walks a list of its own.
    std::map<DependencyProperty const*, std::shared_ptr<CallbackList const>> _callbacks;
};

} // namespace platform::xaml
