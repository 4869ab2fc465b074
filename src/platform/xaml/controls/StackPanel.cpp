/*
 * Registers the Orientation and Spacing properties of StackPanel together on first use.
 */
#include "StackPanel.h"

namespace platform::xaml::controls {

namespace {

// Its members are matched to the initializers in Properties() by position.
struct StackPanelProperties {
    std::shared_ptr<DependencyProperty> Orientation;
    std::shared_ptr<DependencyProperty> Spacing;
};

StackPanelProperties const& Properties()
{
    // An untouched panel stacks vertically with no gap.
    static StackPanelProperties const properties {
        RegisterProperty<controls::Orientation, StackPanel>("Orientation", controls::Orientation::Vertical),
        RegisterProperty<double, StackPanel>("Spacing", 0.0),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& StackPanel::OrientationProperty() { return Properties().Orientation; }
std::shared_ptr<DependencyProperty> const& StackPanel::SpacingProperty() { return Properties().Spacing; }

StackPanel::StackPanel()
{
    // Creating a panel is enough to have both properties registered.
    Properties();
}

} // namespace platform::xaml::controls
