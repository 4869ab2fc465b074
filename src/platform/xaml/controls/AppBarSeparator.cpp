/*
 * Registers the separator's IsCompact property once, on first use, which the constructor triggers
 * for each new instance.
 */
#include "AppBarSeparator.h"

namespace platform::xaml::controls {

std::shared_ptr<DependencyProperty> const& AppBarSeparator::IsCompactProperty()
{
    static auto const property = RegisterProperty<bool, AppBarSeparator>("IsCompact", false);
    return property;
}

AppBarSeparator::AppBarSeparator()
{
    IsCompactProperty();
}

} // namespace platform::xaml::controls
