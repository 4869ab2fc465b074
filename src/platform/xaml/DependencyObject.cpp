/*
 * Stores property values sparsely: an object keeps an entry only for a property with a local
 * value, and reads fall back to the metadata default. SetValue and ClearValue follow one path:
 * find the current value, stop when nothing really changes, let OnPropertyChanging refuse, alter
 * the map, then call Notify. Notify runs OnPropertyChanged, the metadata callback and the
 * registered callbacks, in that order. Both maps are keyed by the property's address, so a
 * property must outlive its entries.
 */
#include "DependencyObject.h"

#include "../foundation/Exceptions.h"

#include <atomic>

namespace platform::xaml {

using foundation::IInspectable;

namespace {

void RequireProperty(std::shared_ptr<DependencyProperty> const& dp)
{
    if (!dp)
        throw foundation::ArgumentNullException("dp");
}

// A value of a value-typed property (text, number, enumeration, struct) must
// be a box of exactly that type. Objects are not checked: a class that
// implements several interfaces has one base chain only.
void RequireValueType(DependencyProperty const& dp, IInspectable const& value)
{
    auto const& type = dp.PropertyType();
    if (!value || type.TypeKind() == foundation::Type::Kind::Class || value->GetType() == type)
        return;
    throw foundation::InvalidCastException("The property '" + dp.Name() + "' takes a value of type '" + type.FullName()
        + "', not '" + value->GetType().FullName() + "'.");
}

std::int64_t NextCallbackToken()
{
    // One counter serves all objects, which may live on different threads. Tokens only have to be
    // unique, so relaxed ordering is enough.
    static std::atomic<std::int64_t> next { 1 };
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

DependencyObject::DependencyObject()
    : _dispatcher(foundation::Dispatcher::Current())
{
}

IInspectable DependencyObject::GetValue(std::shared_ptr<DependencyProperty> const& dp) const
{
    RequireProperty(dp);
    OnReadingValue(dp);
    auto const found = _values.find(dp.get());
    if (found != _values.end())
        return found->second;
    return dp->GetMetadata(GetType())->DefaultValue();
}

IInspectable DependencyObject::ReadLocalValue(std::shared_ptr<DependencyProperty> const& dp) const
{
    RequireProperty(dp);
    OnReadingValue(dp);
    auto const found = _values.find(dp.get());
    return found != _values.end() ? found->second : DependencyProperty::UnsetValue();
}

void DependencyObject::SetValue(std::shared_ptr<DependencyProperty> const& dp, IInspectable value)
{
    RequireProperty(dp);
    // Compared by identity, and before the type check, which would reject the marker for a
    // value-typed property.
    if (value == DependencyProperty::UnsetValue()) {
        ClearValue(dp);
        return;
    }
    RequireValueType(*dp, value);
    auto oldValue = GetValue(dp);
    // The old value may be the default, so with a default of 5 and no local value, SetValue(5)
    // stores nothing and ReadLocalValue still gives UnsetValue().
    if (foundation::Object::Equals(oldValue, value))
        return;
    OnPropertyChanging(dp, value);
    _values[dp.get()] = value;
    Notify(dp, std::move(oldValue), std::move(value));
}

void DependencyObject::ClearValue(std::shared_ptr<DependencyProperty> const& dp)
{
    RequireProperty(dp);
    // The hook may store a value, so it runs before the lookup, which would otherwise miss an
    // entry it adds.
    OnReadingValue(dp);
    auto const found = _values.find(dp.get());
    if (found == _values.end())
        return;
    auto newValue = dp->GetMetadata(GetType())->DefaultValue();
    // What GetValue returns stays the same, so the entry goes without hooks or callbacks.
    if (foundation::Object::Equals(found->second, newValue)) {
        _values.erase(found);
        return;
    }
    // An exception here leaves the local value in place, because the map is still untouched.
    OnPropertyChanging(dp, newValue);
    auto oldValue = std::move(found->second);
    _values.erase(found);
    Notify(dp, std::move(oldValue), std::move(newValue));
}

void DependencyObject::Notify(std::shared_ptr<DependencyProperty> const& dp, IInspectable oldValue, IInspectable newValue)
{
    DependencyPropertyChangedEventArgs const args { dp, std::move(oldValue), std::move(newValue) };
    OnPropertyChanged(args);
    // While the object is being made nobody can have registered a callback,
    // and the metadata callback would get no object: both are skipped.
    auto self = std::static_pointer_cast<DependencyObject>(weak_from_this().lock());
    // From here on, self also keeps the object alive if a callback drops the last outside
    // reference.
    if (!self)
        return;
    if (auto const& callback = dp->GetMetadata(GetType())->ChangedCallback())
        callback(self, args);
    // Looked up only now, so a callback that the metadata callback registers already runs in this
    // notification.
    auto const found = _callbacks.find(dp.get());
    if (found == _callbacks.end())
        return;
    auto const list = found->second; // this notification's list, whatever the callbacks change
    for (auto const& entry : *list)
        (*entry.second)(self, dp);
}

void DependencyObject::OnPropertyChanging(std::shared_ptr<DependencyProperty> const&, IInspectable const&) { }

void DependencyObject::OnPropertyChanged(DependencyPropertyChangedEventArgs const&) { }

void DependencyObject::OnReadingValue(std::shared_ptr<DependencyProperty> const&) const { }

std::int64_t DependencyObject::RegisterPropertyChangedCallback(
    std::shared_ptr<DependencyProperty> const& dp, DependencyPropertyChangedCallback callback)
{
    RequireProperty(dp);
    if (!callback)
        throw foundation::ArgumentNullException("callback");
    auto& slot = _callbacks[dp.get()];
    // Works on a copy, or on an empty list for a new slot, and swaps it in at the end: a walk over
    // tokens 1 and 2 goes on unchanged while 3 joins the copy.
    auto next = std::make_shared<CallbackList>(slot ? *slot : CallbackList {});
    auto const token = NextCallbackToken();
    next->emplace_back(token, std::make_shared<DependencyPropertyChangedCallback const>(std::move(callback)));
    slot = std::move(next);
    return token;
}

void DependencyObject::UnregisterPropertyChangedCallback(std::shared_ptr<DependencyProperty> const& dp, std::int64_t token)
{
    RequireProperty(dp);
    auto const found = _callbacks.find(dp.get());
    if (found == _callbacks.end())
        return;
    auto next = std::make_shared<CallbackList>();
    for (auto const& entry : *found->second) {
        if (entry.first != token)
            next->push_back(entry);
    }
    if (next->empty())
        _callbacks.erase(found);
    else
        found->second = std::move(next);
}

} // namespace platform::xaml
