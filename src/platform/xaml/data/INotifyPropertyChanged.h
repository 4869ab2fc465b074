#pragma once

#include "PropertyChangedEventArgs.h"

#include "../../foundation/Event.h"
#include "../../foundation/Object.h"

#include <functional>
#include <memory>

namespace platform::xaml::data {

using PropertyChangedEventHandler
    = std::function<void(foundation::IInspectable const& sender, std::shared_ptr<PropertyChangedEventArgs> const& e)>;

// The event type that implementers keep for PropertyChanged.
using PropertyChangedEvent
    = foundation::Event<foundation::IInspectable const&, std::shared_ptr<PropertyChangedEventArgs> const&>;

// An object that tells its listeners when one of its properties has changed.
// Handlers may be added and removed from any thread; they run on the thread
// that changes the property.
class INotifyPropertyChanged : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Data.INotifyPropertyChanged", foundation::Object)

    virtual foundation::EventToken PropertyChanged(PropertyChangedEventHandler handler) = 0;
    virtual void PropertyChanged(foundation::EventToken token) = 0;
};

} // namespace platform::xaml::data
