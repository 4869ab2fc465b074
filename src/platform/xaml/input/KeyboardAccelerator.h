/*
 * Defines a key combination that can be attached to an element, and the argument object that its
 * Invoked event carries. Key, Modifiers and IsEnabled have no fields of their own: getters and
 * setters go through the dependency property store, using the handles from the static accessors.
 * RaiseInvoked sends fresh arguments to the handlers, which answer through Handled, and returns
 * the final answer. It compares no keys and does not look at IsEnabled, so its caller decides
 * whether the accelerator applies.
 */
#pragma once

#include "../DependencyObject.h"

#include "../../foundation/Event.h"
#include "../../system/VirtualKey.h"

#include <functional>
#include <memory>

namespace platform::xaml {
class UIElement;
}

namespace platform::xaml::input {

// Declared ahead because the argument class refers to the accelerator, while the accelerator's
// event refers to the argument class.
class KeyboardAccelerator;

class KeyboardAcceleratorInvokedEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Input.KeyboardAcceleratorInvokedEventArgs", foundation::Object)

    KeyboardAcceleratorInvokedEventArgs(std::shared_ptr<UIElement> element, std::shared_ptr<KeyboardAccelerator> accelerator)
        : _element(std::move(element))
        , _accelerator(std::move(accelerator))
    {
    }

    std::shared_ptr<UIElement> Element() const { return _element; }
    std::shared_ptr<input::KeyboardAccelerator> KeyboardAccelerator() const { return _accelerator; }
    // A handler that sets it stops the element's own action (a button's click).
    bool Handled() const { return _handled; }
    // The handlers of one raise share the same arguments, so a later handler can see an earlier
    // answer and also take it back.
    void Handled(bool value) { _handled = value; }

private:
    std::shared_ptr<UIElement> const _element;
    std::shared_ptr<input::KeyboardAccelerator> const _accelerator;
    bool _handled = false;
};

using KeyboardAcceleratorInvokedEventHandler = std::function<void(
    std::shared_ptr<KeyboardAccelerator> const& sender, std::shared_ptr<KeyboardAcceleratorInvokedEventArgs> const& args)>;

// A key with modifiers that invokes the element it is attached to
// (UIElement::KeyboardAccelerators).
class KeyboardAccelerator : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Input.KeyboardAccelerator", DependencyObject)

    KeyboardAccelerator();

    static std::shared_ptr<DependencyProperty> const& KeyProperty();
    static std::shared_ptr<DependencyProperty> const& ModifiersProperty();
    static std::shared_ptr<DependencyProperty> const& IsEnabledProperty();

    system::VirtualKey Key() const { return GetValueAs<system::VirtualKey>(KeyProperty()); }
    void Key(system::VirtualKey value) { SetValueAs(KeyProperty(), value); }
    system::VirtualKeyModifiers Modifiers() const { return GetValueAs<system::VirtualKeyModifiers>(ModifiersProperty()); }
    void Modifiers(system::VirtualKeyModifiers value) { SetValueAs(ModifiersProperty(), value); }
    bool IsEnabled() const { return GetValueAs<bool>(IsEnabledProperty()); }
    void IsEnabled(bool value) { SetValueAs(IsEnabledProperty(), value); }

    foundation::EventToken Invoked(KeyboardAcceleratorInvokedEventHandler handler) { return _invoked.Add(std::move(handler)); }
    void Invoked(foundation::EventToken token) { _invoked.Remove(token); }

    // Raises Invoked; returns whether a handler marked it handled.
    bool RaiseInvoked(std::shared_ptr<UIElement> const& element);

private:
    // RaiseInvoked holds both shared pointers while handlers run, so they arrive by reference; a
    // handler that needs one afterwards copies it.
    foundation::Event<std::shared_ptr<KeyboardAccelerator> const&, std::shared_ptr<KeyboardAcceleratorInvokedEventArgs> const&>
        _invoked;
};

} // namespace platform::xaml::input
