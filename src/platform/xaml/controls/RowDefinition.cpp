/*
 * Registers the height properties of a grid row, all at once on first use, and hands them out
 * through static getters.
 */
#include "RowDefinition.h"

#include <limits>

namespace platform::xaml::controls {

namespace {

// Filled by position in Properties(), so the order of members and initializers must match.
struct RowDefinitionProperties {
    std::shared_ptr<DependencyProperty> Height;
    std::shared_ptr<DependencyProperty> MinHeight;
    std::shared_ptr<DependencyProperty> MaxHeight;
};

RowDefinitionProperties const& Properties()
{
    // The defaults set no limits: the minimum is 0 and the maximum is infinity, so any
    // non-negative height fits between them.
    static RowDefinitionProperties const properties {
        RegisterProperty<GridLength, RowDefinition>("Height", GridLength::Star()),
        RegisterProperty<double, RowDefinition>("MinHeight", 0.0),
        RegisterProperty<double, RowDefinition>("MaxHeight", std::numeric_limits<double>::infinity()),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& RowDefinition::HeightProperty() { return Properties().Height; }
std::shared_ptr<DependencyProperty> const& RowDefinition::MinHeightProperty() { return Properties().MinHeight; }
std::shared_ptr<DependencyProperty> const& RowDefinition::MaxHeightProperty() { return Properties().MaxHeight; }

RowDefinition::RowDefinition()
{
    Properties();
}

} // namespace platform::xaml::controls
