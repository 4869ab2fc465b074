/*
 * Defines the arguments passed to TextChanged handlers, which add only a type name of their own to
 * RoutedEventArgs, and the matching handler signature.
 */
#pragma once

#include "../RoutedEventArgs.h"

#include <functional>
#include <memory>

namespace platform::xaml::controls {

class TextChangedEventArgs final : public RoutedEventArgs {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.TextChangedEventArgs", RoutedEventArgs)
    using RoutedEventArgs::RoutedEventArgs;
};

using TextChangedEventHandler
    = std::function<void(foundation::IInspectable const& sender, std::shared_ptr<TextChangedEventArgs> const& e)>;

} // namespace platform::xaml::controls
