/*
 * Registers the four attached cell properties of Grid and implements their static accessors. Each
 * accessor passes its element through Target, which rejects null, and then reads or writes the
 * value on that element, so the Grid itself holds no cell data. The property objects live in one
 * table that Properties() builds on first use.
 */
#include "Grid.h"

#include "../../foundation/Exceptions.h"

namespace platform::xaml::controls {

namespace {

// Holds the registered properties. Properties() fills it by position and all members have one
// type, so reordering them without reordering the initializers would swap properties with no
// compile error.
struct GridProperties {
    std::shared_ptr<DependencyProperty> Row;
    std::shared_ptr<DependencyProperty> Column;
    std::shared_ptr<DependencyProperty> RowSpan;
    std::shared_ptr<DependencyProperty> ColumnSpan;
};

// The local static registers everything once, on the first call, and does not depend on the
// initialization order of other source files.
GridProperties const& Properties()
{
    // Unset elements sit in row 0, column 0 and span one cell each way.
    static GridProperties const properties {
        RegisterAttachedProperty<std::int32_t, Grid>("Row", 0),
        RegisterAttachedProperty<std::int32_t, Grid>("Column", 0),
        RegisterAttachedProperty<std::int32_t, Grid>("RowSpan", 1),
        RegisterAttachedProperty<std::int32_t, Grid>("ColumnSpan", 1),
    };
    return properties;
}

// Turns a null element into an exception before it is dereferenced; the returned reference is
// valid only as long as the caller's pointer keeps the element alive.
FrameworkElement& Target(std::shared_ptr<FrameworkElement> const& element)
{
    if (!element)
        throw foundation::ArgumentNullException("element");
    return *element;
}

} // namespace

std::shared_ptr<DependencyProperty> const& Grid::RowProperty() { return Properties().Row; }
std::shared_ptr<DependencyProperty> const& Grid::ColumnProperty() { return Properties().Column; }
std::shared_ptr<DependencyProperty> const& Grid::RowSpanProperty() { return Properties().RowSpan; }
std::shared_ptr<DependencyProperty> const& Grid::ColumnSpanProperty() { return Properties().ColumnSpan; }

Grid::Grid()
{
    // Ensures that the properties are registered once a Grid exists, even if no accessor has run
    // yet.
    Properties();
}

std::int32_t Grid::GetRow(std::shared_ptr<FrameworkElement> const& element)
{
    return Target(element).GetValueAs<std::int32_t>(RowProperty());
}

void Grid::SetRow(std::shared_ptr<FrameworkElement> const& element, std::int32_t value)
{
    Target(element).SetValueAs(RowProperty(), value);
}

std::int32_t Grid::GetColumn(std::shared_ptr<FrameworkElement> const& element)
{
    return Target(element).GetValueAs<std::int32_t>(ColumnProperty());
}

void Grid::SetColumn(std::shared_ptr<FrameworkElement> const& element, std::int32_t value)
{
    Target(element).SetValueAs(ColumnProperty(), value);
}

std::int32_t Grid::GetRowSpan(std::shared_ptr<FrameworkElement> const& element)
{
    return Target(element).GetValueAs<std::int32_t>(RowSpanProperty());
}

void Grid::SetRowSpan(std::shared_ptr<FrameworkElement> const& element, std::int32_t value)
{
    Target(element).SetValueAs(RowSpanProperty(), value);
}

std::int32_t Grid::GetColumnSpan(std::shared_ptr<FrameworkElement> const& element)
{
    return Target(element).GetValueAs<std::int32_t>(ColumnSpanProperty());
}

void Grid::SetColumnSpan(std::shared_ptr<FrameworkElement> const& element, std::int32_t value)
{
    Target(element).SetValueAs(ColumnSpanProperty(), value);
}

} // namespace platform::xaml::controls
