/*
 * Registers the Opacity property once, with default 1.0, at the latest when a brush is
 * constructed.
 */
#include "Brush.h"

namespace platform::xaml::media {

std::shared_ptr<DependencyProperty> const& Brush::OpacityProperty()
{
    static auto const property = RegisterProperty<double, Brush>("Opacity", 1.0);
    return property;
}

Brush::Brush()
{
    OpacityProperty();
}

} // namespace platform::xaml::media
