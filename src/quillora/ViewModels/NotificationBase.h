#pragma once

#include <platform/foundation/Equality.h>
#include <platform/foundation/TypeTraits.h>
#include <platform/xaml/data/INotifyPropertyChanged.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Quillora::ViewModels {

// A base for view models whose properties notify when they are set to a
// different value. The object must live in a std::shared_ptr (it is the
// sender of its notifications).
class NotificationBase : public platform::xaml::data::INotifyPropertyChanged {
public:
    PLATFORM_OBJECT_TYPE("Quillora.ViewModels.NotificationBase", platform::xaml::data::INotifyPropertyChanged)

    NotificationBase() = default;

    platform::foundation::EventToken PropertyChanged(platform::xaml::data::PropertyChangedEventHandler handler) override;
    void PropertyChanged(platform::foundation::EventToken token) override;

protected:
    // True when the field took the new value. The store happens before the
    // notification, so a handler reads the new value.
    template<class T>
    bool SetProperty(T& field, std::type_identity_t<T> const& value, std::optional<std::string> property = std::nullopt)
    {
        if (platform::foundation::AreEqual<T>(field, value))
            return false;
        field = value;
        RaisePropertyChanged(std::move(property));
        return true;
    }

    // The caller stores through doSet, which runs only on a change and before
    // the notification.
    template<class T>
    void SetProperty(T const& currentValue, std::type_identity_t<T> const& newValue, std::function<void()> const& doSet,
        std::optional<std::string> property = std::nullopt)
    {
        if (platform::foundation::AreEqual<T>(currentValue, newValue))
            return;
        doSet();
        RaisePropertyChanged(std::move(property));
    }

    // Raises PropertyChanged on the calling thread, before returning, with the
    // name as given (an absent name stays absent). No argument is made when
    // nobody listens.
    void RaisePropertyChanged(std::optional<std::string> property);

private:
    platform::xaml::data::PropertyChangedEvent _propertyChanged;
};

// NotificationBase<T>: a view model that wraps one model object. `This` is
// never absent: the given model, or a new T.
template<class T>
class NotificationBaseOf : public NotificationBase {
    static_assert(std::is_default_constructible_v<T>, "the model needs a public parameterless constructor");

public:
    static platform::foundation::Type const& StaticType()
    {
        static platform::foundation::Type const type(
            "Quillora.ViewModels.NotificationBase`1[" + platform::foundation::PlatformTypeName<T>() + "]",
            &NotificationBase::StaticType());
        return type;
    }
    platform::foundation::Type const& GetType() const override { return StaticType(); }

    // The wrapped model (the conversion to T).
    operator std::shared_ptr<T>() const { return This; }

protected:
    explicit NotificationBaseOf(std::shared_ptr<T> thing = nullptr)
        : This(thing ? std::move(thing) : std::make_shared<T>())
    {
    }

    std::shared_ptr<T> const This;
};

} // namespace Quillora::ViewModels
