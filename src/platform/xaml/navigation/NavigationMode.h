#pragma once

#include "../../foundation/PropertyValue.h"

namespace platform::xaml::navigation {

enum class NavigationMode { New = 0, Back = 1, Forward = 2, Refresh = 3 };
PLATFORM_ENUM_TYPE(NavigationMode, "Windows.UI.Xaml.Navigation.NavigationMode")

// Whether a frame keeps a page object for a later navigation to its type.
enum class NavigationCacheMode { Disabled = 0, Required = 1, Enabled = 2 };
PLATFORM_ENUM_TYPE(NavigationCacheMode, "Windows.UI.Xaml.Navigation.NavigationCacheMode")

} // namespace platform::xaml::navigation
