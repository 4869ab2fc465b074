/*
 * Declares the grid panel, which keeps two kinds of layout data in different places. Row and
 * column definitions are plain vectors owned by the grid, while the cell and span of a child are
 * attached property values stored on the child. A child's position can therefore be set before it
 * is added to a grid.
 */
#pragma once

#include "ColumnDefinition.h"
#include "Panel.h"
#include "RowDefinition.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::xaml::controls {

// A panel of rows and columns; each child names its cell with the attached
// Row and Column properties (0 unless set).
class Grid : public Panel {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Grid", Panel)

    Grid();

    // These return references to objects kept in a function-local static, so they stay valid until
    // static destruction at program exit.
    static std::shared_ptr<DependencyProperty> const& RowProperty();
    static std::shared_ptr<DependencyProperty> const& ColumnProperty();
    static std::shared_ptr<DependencyProperty> const& RowSpanProperty();
    static std::shared_ptr<DependencyProperty> const& ColumnSpanProperty();

    // The static accessors of the attached properties; a null element is an
    // ArgumentNullException.
    static std::int32_t GetRow(std::shared_ptr<FrameworkElement> const& element);
    // The index is passed on as given and is not compared with RowDefinitions, so definitions and
    // children can be set up in either order.
    static void SetRow(std::shared_ptr<FrameworkElement> const& element, std::int32_t value);
    static std::int32_t GetColumn(std::shared_ptr<FrameworkElement> const& element);
    static void SetColumn(std::shared_ptr<FrameworkElement> const& element, std::int32_t value);
    // Spans count cells and are 1 unless set: row 1 with a row span of 2 means rows 1 and 2.
    static std::int32_t GetRowSpan(std::shared_ptr<FrameworkElement> const& element);
    static void SetRowSpan(std::shared_ptr<FrameworkElement> const& element, std::int32_t value);
    static std::int32_t GetColumnSpan(std::shared_ptr<FrameworkElement> const& element);
    static void SetColumnSpan(std::shared_ptr<FrameworkElement> const& element, std::int32_t value);

    // The non-const overloads expose the vectors themselves. Callers edit them in place, and no
    // code of Grid runs when they do.
    std::vector<std::shared_ptr<RowDefinition>>& RowDefinitions() { return _rowDefinitions; }
    std::vector<std::shared_ptr<RowDefinition>> const& RowDefinitions() const { return _rowDefinitions; }
    std::vector<std::shared_ptr<ColumnDefinition>>& ColumnDefinitions() { return _columnDefinitions; }
    std::vector<std::shared_ptr<ColumnDefinition>> const& ColumnDefinitions() const { return _columnDefinitions; }

private:
    std::vector<std::shared_ptr<RowDefinition>> _rowDefinitions;
    std::vector<std::shared_ptr<ColumnDefinition>> _columnDefinitions;
};

} // namespace platform::xaml::controls
