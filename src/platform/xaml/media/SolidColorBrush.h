/*
 * Adds a colour to Brush, kept as a dependency property in the same way as Opacity, with
 * ColorProperty() as the key for both accessors.
 */
#pragma once

#include "Brush.h"

#include "../../ui/Color.h"

namespace platform::xaml::media {

class SolidColorBrush : public Brush {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Media.SolidColorBrush", Brush)

    SolidColorBrush();
    // Explicit, so a colour does not silently turn into a brush.
    explicit SolidColorBrush(ui::Color color);

    static std::shared_ptr<DependencyProperty> const& ColorProperty();
    ui::Color Color() const { return GetValueAs<ui::Color>(ColorProperty()); }
    void Color(ui::Color value) { SetValueAs(ColorProperty(), value); }
};

} // namespace platform::xaml::media
