/*
 * Registers the Source property of Image on first use, with no value as its default.
 */
#include "Image.h"

namespace platform::xaml::controls {

std::shared_ptr<DependencyProperty> const& Image::SourceProperty()
{
    static auto const property = RegisterProperty<std::optional<std::string>, Image>("Source", std::nullopt);
    return property;
}

Image::Image()
{
    SourceProperty();
}

} // namespace platform::xaml::controls
