#pragma once

#include "../foundation/Object.h"

#include <functional>
#include <memory>

namespace platform::xaml {

// The arguments of focus and click events: the element where the event began.
class RoutedEventArgs : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.RoutedEventArgs", foundation::Object)

    RoutedEventArgs() = default;
    explicit RoutedEventArgs(foundation::IInspectable originalSource)
        : _originalSource(std::move(originalSource))
    {
    }

    foundation::IInspectable OriginalSource() const { return _originalSource; }

private:
    foundation::IInspectable _originalSource;
};

using RoutedEventHandler
    = std::function<void(foundation::IInspectable const& sender, std::shared_ptr<RoutedEventArgs> const& e)>;

} // namespace platform::xaml
