#pragma once

#include <platform/foundation/Equality.h>
#include <platform/xaml/data/INotifyPropertyChanged.h>

#include <optional>
#include <string>
#include <type_traits>

namespace Quillora::Helpers {

// A base for view models whose properties notify when they are set to a
// different value. The object must live in a std::shared_ptr (it is the
// sender of its notifications).
class Observable : public platform::xaml::data::INotifyPropertyChanged {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Helpers.Observable", platform::xaml::data::INotifyPropertyChanged)

    Observable() = default;

    platform::foundation::EventToken PropertyChanged(platform::xaml::data::PropertyChangedEventHandler handler) override;
    void PropertyChanged(platform::foundation::EventToken token) override;

protected:
    // Compares with the platform's general equality (absent equals absent,
    // objects by their Equals, text by its characters). On a change the new
    // value is stored before the notification, so a handler reads it.
    template<class T>
    void Set(T& storage, std::type_identity_t<T> const& value, std::optional<std::string> propertyName = std::nullopt)
    {
        if (platform::foundation::AreEqual<T>(storage, value))
            return;
        storage = value;
        OnPropertyChanged(std::move(propertyName));
    }

    // Raises PropertyChanged on the calling thread, before returning, with the
    // name as given (an absent name stays absent). No argument is made when
    // nobody listens.
    void OnPropertyChanged(std::optional<std::string> propertyName);

private:
    platform::xaml::data::PropertyChangedEvent _propertyChanged;
};

} // namespace Quillora::Helpers
