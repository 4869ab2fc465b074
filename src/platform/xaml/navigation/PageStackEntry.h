/*
 * Keeps an unchangeable record of one page visit: the page type, its parameter and the transition
 * object. The constructor fills the fields and the accessors only read them, so a visit with other
 * values needs a new entry.
 */
#pragma once

#include "NavigationTransitionInfo.h"

#include "../../foundation/Object.h"
#include "../../foundation/PropertyValue.h"

#include <memory>

namespace platform::xaml::navigation {

// One page of a frame's back or forward stack: what to make again, with what.
class PageStackEntry final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Navigation.PageStackEntry", foundation::Object)

    PageStackEntry(foundation::TypeName sourcePageType, foundation::IInspectable parameter,
        std::shared_ptr<navigation::NavigationTransitionInfo> navigationTransitionInfo)
        : _sourcePageType(sourcePageType)
        , _parameter(std::move(parameter))
        , _navigationTransitionInfo(std::move(navigationTransitionInfo))
    {
    }

    foundation::TypeName SourcePageType() const { return _sourcePageType; }
    foundation::IInspectable const& Parameter() const { return _parameter; }
    // The return type carries its namespace because inside this class the bare name
    // NavigationTransitionInfo means this accessor.
    std::shared_ptr<navigation::NavigationTransitionInfo> const& NavigationTransitionInfo() const { return _navigationTransitionInfo; }

private:
    foundation::TypeName const _sourcePageType;
    // The const fixes which object the entry refers to, not the content of that object.
    foundation::IInspectable const _parameter;
    std::shared_ptr<navigation::NavigationTransitionInfo> const _navigationTransitionInfo;
};

} // namespace platform::xaml::navigation
