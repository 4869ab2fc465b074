#include "NotificationBase.h"

namespace Quillora::ViewModels {

using platform::foundation::EventToken;
using platform::xaml::data::PropertyChangedEventArgs;

EventToken NotificationBase::PropertyChanged(platform::xaml::data::PropertyChangedEventHandler handler)
{
    return _propertyChanged.Add(std::move(handler));
}

void NotificationBase::PropertyChanged(EventToken token)
{
    _propertyChanged.Remove(token);
}

void NotificationBase::RaisePropertyChanged(std::optional<std::string> property)
{
    // One read of the list: a handler added or removed by a handler counts from the next raise.
    auto const handlers = _propertyChanged.Handlers();
    if (!handlers)
        return;
    platform::foundation::IInspectable const sender = weak_from_this().lock();
    handlers(sender, std::make_shared<PropertyChangedEventArgs>(std::move(property)));
}

} // namespace Quillora::ViewModels
