/*
 * Describes a finished navigation to its handlers as a read-only record. The constructor takes the
 * content, parameter, page type, mode and transition, and the accessors hand them out unchanged.
 * Unlike NavigatingCancelEventArgs it has no setter, so a handler has no way to answer through it.
 * It travels by shared pointer, and a handler that copies the pointer may keep the record after
 * the call.
 */
#pragma once

#include "NavigationMode.h"
#include "NavigationTransitionInfo.h"

#include "../../foundation/Object.h"
#include "../../foundation/PropertyValue.h"

#include <functional>
#include <memory>

namespace platform::xaml::navigation {

// A navigation that has happened: the page now shown (Content), how it was
// reached and with which parameter.
class NavigationEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Navigation.NavigationEventArgs", foundation::Object)

    NavigationEventArgs(foundation::IInspectable content, foundation::IInspectable parameter,
        foundation::TypeName sourcePageType, navigation::NavigationMode navigationMode,
        std::shared_ptr<navigation::NavigationTransitionInfo> navigationTransitionInfo)
        : _content(std::move(content))
        , _parameter(std::move(parameter))
        , _sourcePageType(sourcePageType)
        , _navigationMode(navigationMode)
        , _navigationTransitionInfo(std::move(navigationTransitionInfo))
    {
    }

    // Returns a reference into this object, so a caller that outlives the args must copy it.
    foundation::IInspectable const& Content() const { return _content; }
    foundation::IInspectable const& Parameter() const { return _parameter; }
    foundation::TypeName SourcePageType() const { return _sourcePageType; }
    // Inside the class this name means the accessor, so the type needs its navigation:: prefix.
    navigation::NavigationMode NavigationMode() const { return _navigationMode; }
    std::shared_ptr<navigation::NavigationTransitionInfo> const& NavigationTransitionInfo() const
    {
        return _navigationTransitionInfo;
    }

private:
    // Const like the fields below, so handlers sharing the object read the same values whatever
    // order they run in.
    foundation::IInspectable const _content;
    foundation::IInspectable const _parameter;
    foundation::TypeName const _sourcePageType;
    navigation::NavigationMode const _navigationMode;
    std::shared_ptr<navigation::NavigationTransitionInfo> const _navigationTransitionInfo;
};

using NavigatedEventHandler
    = std::function<void(foundation::IInspectable const& sender, std::shared_ptr<NavigationEventArgs> const& e)>;

} // namespace platform::xaml::navigation
