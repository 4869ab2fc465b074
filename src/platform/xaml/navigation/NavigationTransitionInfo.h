#pragma once

#include "../../foundation/Object.h"

namespace platform::xaml::navigation {

// How a page change is animated. The headless platform does not animate; the
// frame passes the object on to its navigation events and back-stack entries.
class NavigationTransitionInfo : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Media.Animation.NavigationTransitionInfo", foundation::Object)
};

class SuppressNavigationTransitionInfo final : public NavigationTransitionInfo {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Media.Animation.SuppressNavigationTransitionInfo", NavigationTransitionInfo)
};

class EntranceNavigationTransitionInfo final : public NavigationTransitionInfo {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Media.Animation.EntranceNavigationTransitionInfo", NavigationTransitionInfo)
};

class DrillInNavigationTransitionInfo final : public NavigationTransitionInfo {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Media.Animation.DrillInNavigationTransitionInfo", NavigationTransitionInfo)
};

} // namespace platform::xaml::navigation
