/*
 * Carries the details of a coming navigation to its handlers and brings their verdict back. The
 * constructor fills the parameter, page type, mode and transition, which stay fixed from then on;
 * only the cancel flag can change. Handlers receive the object through a shared pointer, so what
 * one of them sets is seen by whoever else holds the same object.
 */
#pragma once

#include "NavigationMode.h"
#include "NavigationTransitionInfo.h"

#include "../../foundation/Object.h"
#include "../../foundation/PropertyValue.h"

#include <functional>
#include <memory>

namespace platform::xaml::navigation {

// A navigation about to happen; a handler that sets Cancel stops it, and the
// frame's Navigate then returns false.
class NavigatingCancelEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Navigation.NavigatingCancelEventArgs", foundation::Object)

    NavigatingCancelEventArgs(foundation::IInspectable parameter, foundation::TypeName sourcePageType,
        navigation::NavigationMode navigationMode, std::shared_ptr<navigation::NavigationTransitionInfo> navigationTransitionInfo)
        : _parameter(std::move(parameter))
        , _sourcePageType(sourcePageType)
        , _navigationMode(navigationMode)
        , _navigationTransitionInfo(std::move(navigationTransitionInfo))
    {
    }

    foundation::IInspectable const& Parameter() const { return _parameter; }
    foundation::TypeName SourcePageType() const { return _sourcePageType; }
    // The accessor has the same name as its type and hides it inside the class, which is why the
    // type is written with navigation:: in front.
    navigation::NavigationMode NavigationMode() const { return _navigationMode; }
    std::shared_ptr<navigation::NavigationTransitionInfo> const& NavigationTransitionInfo() const
    {
        return _navigationTransitionInfo;
    }
    bool Cancel() const { return _cancel; }
    // The last write counts: a later handler can set the flag back to false.
    void Cancel(bool value) { _cancel = value; }

private:
    // Const, so handlers cannot redirect the navigation by assigning here; it also rules out
    // assigning one args object to another.
    foundation::IInspectable const _parameter;
    foundation::TypeName const _sourcePageType;
    navigation::NavigationMode const _navigationMode;
    std::shared_ptr<navigation::NavigationTransitionInfo> const _navigationTransitionInfo;
    // Starts as false, so a navigation nobody objects to is not cancelled.
    bool _cancel = false;
};

using NavigatingCancelEventHandler = std::function<void(
    foundation::IInspectable const& sender, std::shared_ptr<NavigatingCancelEventArgs> const& e)>;

} // namespace platform::xaml::navigation
