#pragma once

#include <platform/foundation/EventArgs.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/foundation/TypeTraits.h>
#include <platform/xaml/input/ICommand.h>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Quillora::Helpers {

// A command that runs an action; without a can-execute test it can always
// execute. Execute does not consult CanExecute. Exceptions of the action and
// the test pass to the caller unchanged.
class RelayCommand : public platform::xaml::input::ICommand {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Helpers.RelayCommand", platform::xaml::input::ICommand)

    // An empty execute is an ArgumentNullException naming "execute".
    explicit RelayCommand(std::function<void()> execute);
    RelayCommand(std::function<void()> execute, std::function<bool()> canExecute);

    // Both ignore the parameter.
    bool CanExecute(platform::foundation::IInspectable const& parameter) override;
    void Execute(platform::foundation::IInspectable const& parameter) override;

    // Raises CanExecuteChanged with this command and EventArgs::Empty().
    void OnCanExecuteChanged();

    platform::foundation::EventToken CanExecuteChanged(platform::xaml::input::CanExecuteChangedEventHandler handler) override;
    void CanExecuteChanged(platform::foundation::EventToken token) override;

private:
    std::function<void()> const _execute;
    std::function<bool()> const _canExecute;
    platform::xaml::input::CanExecuteChangedEvent _canExecuteChanged;
};

namespace detail {

// The command parameter as a T, as a cast from object gives it: an object
// that is not a T is an InvalidCastException; an absent object is absent for
// a T that can be absent (std::optional, std::shared_ptr) and a
// NullReferenceException for a value type.
template<class T>
T ParameterAs(platform::foundation::IInspectable const& parameter)
{
    using namespace platform::foundation;
    if constexpr (IsSharedPtrV<T>) {
        using Pointee = typename T::element_type;
        if (!parameter)
            return nullptr;
        auto cast = std::dynamic_pointer_cast<Pointee>(parameter);
        if (!cast)
            throw InvalidCastException("Unable to cast an object of type '" + parameter->GetType().FullName()
                + "' to type '" + PlatformTypeName<Pointee>() + "'.");
        return cast;
    } else if constexpr (IsOptionalV<T>) {
        if (!parameter)
            return std::nullopt;
        return Unbox<typename T::value_type>(parameter);
    } else {
        return Unbox<T>(parameter);
    }
}

} // namespace detail

// RelayCommand<T>: a command whose action and test take the parameter as a
// T. A parameter that does not convert fails before the action or test runs.
template<class T>
class RelayCommandOf : public platform::xaml::input::ICommand {
public:
    static platform::foundation::Type const& StaticType()
    {
        static platform::foundation::Type const type(
            "Quillora.Helpers.RelayCommand`1[" + platform::foundation::PlatformTypeName<T>() + "]",
            &platform::xaml::input::ICommand::StaticType());
        return type;
    }
    platform::foundation::Type const& GetType() const override { return StaticType(); }

    // An empty execute is an ArgumentNullException naming "execute".
    explicit RelayCommandOf(std::function<void(T)> execute)
        : RelayCommandOf(std::move(execute), nullptr)
    {
    }
    RelayCommandOf(std::function<void(T)> execute, std::function<bool(T)> canExecute)
        : _execute(Required(std::move(execute)))
        , _canExecute(std::move(canExecute))
    {
    }

    bool CanExecute(platform::foundation::IInspectable const& parameter) override
    {
        // Without a test the parameter is not even converted.
        return !_canExecute || _canExecute(detail::ParameterAs<T>(parameter));
    }

    void Execute(platform::foundation::IInspectable const& parameter) override
    {
        _execute(detail::ParameterAs<T>(parameter));
    }

    // Raises CanExecuteChanged with this command and EventArgs::Empty().
    void OnCanExecuteChanged()
    {
        auto const handlers = _canExecuteChanged.Handlers();
        if (handlers)
            handlers(weak_from_this().lock(), platform::foundation::EventArgs::Empty());
    }

    platform::foundation::EventToken CanExecuteChanged(platform::xaml::input::CanExecuteChangedEventHandler handler) override
    {
        return _canExecuteChanged.Add(std::move(handler));
    }
    void CanExecuteChanged(platform::foundation::EventToken token) override { _canExecuteChanged.Remove(token); }

private:
    static std::function<void(T)> Required(std::function<void(T)> execute)
    {
        if (!execute)
            throw platform::foundation::ArgumentNullException("execute");
        return execute;
    }

    std::function<void(T)> const _execute;
    std::function<bool(T)> const _canExecute;
    platform::xaml::input::CanExecuteChangedEvent _canExecuteChanged;
};

} // namespace Quillora::Helpers
