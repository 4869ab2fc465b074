#pragma once

#include "../../foundation/Object.h"
#include "../../foundation/PropertyValue.h"

#include <exception>
#include <functional>
#include <memory>

namespace platform::xaml::navigation {

// A navigation that could not be completed. A handler that sets Handled keeps
// the frame from throwing the failure out of Navigate.
class NavigationFailedEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Navigation.NavigationFailedEventArgs", foundation::Object)

    NavigationFailedEventArgs(std::exception_ptr exception, foundation::TypeName sourcePageType)
        : _exception(std::move(exception))
        , _sourcePageType(sourcePageType)
    {
    }

    std::exception_ptr const& Exception() const { return _exception; }
    foundation::TypeName SourcePageType() const { return _sourcePageType; }
    bool Handled() const { return _handled; }
    void Handled(bool value) { _handled = value; }

private:
    std::exception_ptr const _exception;
    foundation::TypeName const _sourcePageType;
    bool _handled = false;
};

using NavigationFailedEventHandler = std::function<void(
    foundation::IInspectable const& sender, std::shared_ptr<NavigationFailedEventArgs> const& e)>;

} // namespace platform::xaml::navigation
