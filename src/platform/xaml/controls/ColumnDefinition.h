/*
 * Declares a grid column whose width and limits live in the dependency property store and not in
 * fields, so the typed accessors go through GetValueAs and SetValueAs with the static property
 * keys.
 */
#pragma once

#include "../DependencyObject.h"
#include "../GridLength.h"

namespace platform::xaml::controls {

class ColumnDefinition : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ColumnDefinition", DependencyObject)

    ColumnDefinition();

    static std::shared_ptr<DependencyProperty> const& WidthProperty();
    static std::shared_ptr<DependencyProperty> const& MinWidthProperty();
    static std::shared_ptr<DependencyProperty> const& MaxWidthProperty();

    // "1*" unless set.
    GridLength Width() const { return GetValueAs<GridLength>(WidthProperty()); }
    void Width(GridLength value) { SetValueAs(WidthProperty(), value); }
    // 0 unless set, which sets no lower limit.
    double MinWidth() const { return GetValueAs<double>(MinWidthProperty()); }
    void MinWidth(double value) { SetValueAs(MinWidthProperty(), value); }
    // Infinity unless set, so a column has no upper limit by default.
    double MaxWidth() const { return GetValueAs<double>(MaxWidthProperty()); }
    void MaxWidth(double value) { SetValueAs(MaxWidthProperty(), value); }

};

} // namespace platform::xaml::controls
