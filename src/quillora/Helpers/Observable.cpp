#include "Observable.h"

namespace Quillora::Helpers {

using platform::foundation::EventToken;
using platform::xaml::data::PropertyChangedEventArgs;

EventToken Observable::PropertyChanged(platform::xaml::data::PropertyChangedEventHandler handler)
{
    return _propertyChanged.Add(std::move(handler));
}

void Observable::PropertyChanged(EventToken token)
{
    _propertyChanged.Remove(token);
}

void Observable::OnPropertyChanged(std::optional<std::string> propertyName)
{
    // One read of the list: a handler added or removed by a handler counts from the next raise.
    auto const handlers = _propertyChanged.Handlers();
    if (!handlers)
        return;
    platform::foundation::IInspectable const sender = weak_from_this().lock();
    handlers(sender, std::make_shared<PropertyChangedEventArgs>(std::move(propertyName)));
}

} // namespace Quillora::Helpers
