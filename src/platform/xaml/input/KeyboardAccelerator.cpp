/*
 * Registers the three dependency properties of KeyboardAccelerator and raises its Invoked event.
 * The property handles sit in one function-local static, so the first accessor call or the first
 * instance registers them, once. RaiseInvoked passes one argument object through the handlers and
 * reads their answer from it.
 */
#include "KeyboardAccelerator.h"

#include "../UIElement.h"

namespace platform::xaml::input {

namespace {

struct KeyboardAcceleratorProperties {
    std::shared_ptr<DependencyProperty> Key;
    std::shared_ptr<DependencyProperty> Modifiers;
    std::shared_ptr<DependencyProperty> IsEnabled;
};

KeyboardAcceleratorProperties const& Properties()
{
    static KeyboardAcceleratorProperties const properties {
        RegisterProperty<system::VirtualKey, KeyboardAccelerator>("Key", system::VirtualKey::None),
        RegisterProperty<system::VirtualKeyModifiers, KeyboardAccelerator>("Modifiers", system::VirtualKeyModifiers::None),
        RegisterProperty<bool, KeyboardAccelerator>("IsEnabled", true),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& KeyboardAccelerator::KeyProperty() { return Properties().Key; }
std::shared_ptr<DependencyProperty> const& KeyboardAccelerator::ModifiersProperty() { return Properties().Modifiers; }
std::shared_ptr<DependencyProperty> const& KeyboardAccelerator::IsEnabledProperty() { return Properties().IsEnabled; }

KeyboardAccelerator::KeyboardAccelerator()
{
    // Registers here so that making an instance is enough, which the type initialiser in
    // PlatformTypes.cpp relies on.
    Properties();
}

bool KeyboardAccelerator::RaiseInvoked(std::shared_ptr<UIElement> const& element)
{
    // The accelerator must already be owned by a shared_ptr, or shared_from_this throws.
    auto const self = std::static_pointer_cast<KeyboardAccelerator>(shared_from_this());
    auto const args = std::make_shared<KeyboardAcceleratorInvokedEventArgs>(element, self);
    _invoked(self, args);
    return args->Handled();
}

} // namespace platform::xaml::input
