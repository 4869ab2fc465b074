/*
 * Registers the Background property of Panel on first use, with a null brush as its default.
 */
#include "Panel.h"

namespace platform::xaml::controls {

std::shared_ptr<DependencyProperty> const& Panel::BackgroundProperty()
{
    static auto const property = RegisterProperty<std::shared_ptr<media::Brush>, Panel>("Background", nullptr);
    return property;
}

Panel::Panel()
{
    BackgroundProperty();
}

} // namespace platform::xaml::controls
