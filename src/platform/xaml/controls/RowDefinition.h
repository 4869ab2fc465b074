/*
 * Declares one row of a Grid as a height with a lower and an upper bound. All three values live in
 * the property store.
 */
#pragma once

#include "../DependencyObject.h"
#include "../GridLength.h"

#include <limits>

namespace platform::xaml::controls {

// Derives from DependencyObject and not from an element, so it has properties but is no child of
// the grid.
class RowDefinition : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.RowDefinition", DependencyObject)

    RowDefinition();

    static std::shared_ptr<DependencyProperty> const& HeightProperty();
    static std::shared_ptr<DependencyProperty> const& MinHeightProperty();
    static std::shared_ptr<DependencyProperty> const& MaxHeightProperty();

    // "1*" unless set.
    GridLength Height() const { return GetValueAs<GridLength>(HeightProperty()); }
    // Each setter writes its own property only; none adjusts the other two.
    void Height(GridLength value) { SetValueAs(HeightProperty(), value); }
    double MinHeight() const { return GetValueAs<double>(MinHeightProperty()); }
    void MinHeight(double value) { SetValueAs(MinHeightProperty(), value); }
    double MaxHeight() const { return GetValueAs<double>(MaxHeightProperty()); }
    void MaxHeight(double value) { SetValueAs(MaxHeightProperty(), value); }

};

} // namespace platform::xaml::controls
