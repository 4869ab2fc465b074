/*
 * Registers the width limits and width of a grid column as dependency properties, once per
 * process, and hands out the shared keys that the header's accessors read and write by.
 */
#include "ColumnDefinition.h"

#include <limits>

namespace platform::xaml::controls {

namespace {

struct ColumnDefinitionProperties {
    std::shared_ptr<DependencyProperty> Width;
    std::shared_ptr<DependencyProperty> MinWidth;
    std::shared_ptr<DependencyProperty> MaxWidth;
};

ColumnDefinitionProperties const& Properties()
{
    // The initialisers fill the struct by position and all three fields have the same type, so a
    // swapped pair would compile and silently exchange two properties.
    static ColumnDefinitionProperties const properties {
        RegisterProperty<GridLength, ColumnDefinition>("Width", GridLength::Star()),
        RegisterProperty<double, ColumnDefinition>("MinWidth", 0.0),
        RegisterProperty<double, ColumnDefinition>("MaxWidth", std::numeric_limits<double>::infinity()),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& ColumnDefinition::WidthProperty() { return Properties().Width; }
std::shared_ptr<DependencyProperty> const& ColumnDefinition::MinWidthProperty() { return Properties().MinWidth; }
std::shared_ptr<DependencyProperty> const& ColumnDefinition::MaxWidthProperty() { return Properties().MaxWidth; }

ColumnDefinition::ColumnDefinition()
{
    Properties();
}

} // namespace platform::xaml::controls
