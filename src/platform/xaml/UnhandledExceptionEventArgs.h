/*
 * Carries an uncaught exception and its message to handlers. They receive it through a shared
 * pointer, so a Handled value set by one is seen by the others and by whoever raised the event.
 */
#pragma once

#include "../foundation/Object.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace platform::xaml {

// An exception that nobody caught or awaited. A handler that sets Handled
// keeps the process alive.
class UnhandledExceptionEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.UnhandledExceptionEventArgs", foundation::Object)

    UnhandledExceptionEventArgs(std::exception_ptr exception, std::string message)
        : _exception(std::move(exception))
        , _message(std::move(message))
    {
    }

    std::exception_ptr const& Exception() const { return _exception; }
    std::string const& Message() const { return _message; }
    bool Handled() const { return _handled; }
    void Handled(bool value) { _handled = value; }

private:
    // Const, as is the message: handlers can read them, and _handled is the one thing they can
    // change.
    std::exception_ptr const _exception;
    std::string const _message;
    bool _handled = false;
};

using UnhandledExceptionEventHandler = std::function<void(
    foundation::IInspectable const& sender, std::shared_ptr<UnhandledExceptionEventArgs> const& e)>;

} // namespace platform::xaml
