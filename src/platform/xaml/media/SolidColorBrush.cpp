#include "SolidColorBrush.h"

namespace platform::xaml::media {

std::shared_ptr<DependencyProperty> const& SolidColorBrush::ColorProperty()
{
    // Transparent black, as a brush made without a colour paints nothing.
    static auto const property = RegisterProperty<ui::Color, SolidColorBrush>("Color", ui::Color {});
    return property;
}

SolidColorBrush::SolidColorBrush()
{
    ColorProperty();
}

SolidColorBrush::SolidColorBrush(ui::Color color)
    : SolidColorBrush()
{
    Color(color);
}

} // namespace platform::xaml::media
