/*
 * Gives brushes an opacity that is kept as a dependency property: both accessors go through
 * OpacityProperty(), and the class has no field of its own.
 */
#pragma once

#include "../DependencyObject.h"

namespace platform::xaml::media {

// What paints an element's background or text.
class Brush : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Media.Brush", DependencyObject)

    Brush();

    static std::shared_ptr<DependencyProperty> const& OpacityProperty();
    double Opacity() const { return GetValueAs<double>(OpacityProperty()); }
    void Opacity(double value) { SetValueAs(OpacityProperty(), value); }
};

} // namespace platform::xaml::media
