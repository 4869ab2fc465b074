/*
 * Registers the switch's properties and turns a change of IsOn into the Toggled event. A write to
 * IsOn comes back through OnPropertyChanged, which lets the base class react first and then
 * notifies the listeners. Changes to the header or the contents raise nothing here.
 */
#include "ToggleSwitch.h"

namespace platform::xaml::controls {

namespace {

struct ToggleSwitchProperties {
    std::shared_ptr<DependencyProperty> IsOn;
    std::shared_ptr<DependencyProperty> Header;
    std::shared_ptr<DependencyProperty> OnContent;
    std::shared_ptr<DependencyProperty> OffContent;
};

// Registration happens once, on the first call. The initializers must keep the order of the
// struct's fields, since their common type hides a mix-up.
ToggleSwitchProperties const& Properties()
{
    static ToggleSwitchProperties const properties {
        RegisterProperty<bool, ToggleSwitch>("IsOn", false),
        RegisterProperty<foundation::IInspectable, ToggleSwitch>("Header", nullptr),
        RegisterProperty<foundation::IInspectable, ToggleSwitch>("OnContent", foundation::Box("On")),
        RegisterProperty<foundation::IInspectable, ToggleSwitch>("OffContent", foundation::Box("Off")),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& ToggleSwitch::IsOnProperty() { return Properties().IsOn; }
std::shared_ptr<DependencyProperty> const& ToggleSwitch::HeaderProperty() { return Properties().Header; }
std::shared_ptr<DependencyProperty> const& ToggleSwitch::OnContentProperty() { return Properties().OnContent; }
std::shared_ptr<DependencyProperty> const& ToggleSwitch::OffContentProperty() { return Properties().OffContent; }

ToggleSwitch::ToggleSwitch()
{
    Properties();
}

void ToggleSwitch::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    Control::OnPropertyChanged(e);
    if (e.Property != IsOnProperty())
        return;
    // Without an owning shared_ptr there is no sender, so a change made during construction raises
    // no Toggled.
    if (auto const self = weak_from_this().lock())
        _toggled(self, std::make_shared<RoutedEventArgs>(self));
}

} // namespace platform::xaml::controls
