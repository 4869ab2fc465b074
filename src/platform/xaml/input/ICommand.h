#pragma once

#include "../../foundation/Event.h"
#include "../../foundation/Object.h"

#include <functional>

namespace platform::xaml::input {

// Handlers of CanExecuteChanged get the command as sender and an event
// argument that is foundation::EventArgs::Empty() for every raise.
using CanExecuteChangedEventHandler
    = std::function<void(foundation::IInspectable const& sender, foundation::IInspectable const& e)>;

using CanExecuteChangedEvent = foundation::Event<foundation::IInspectable const&, foundation::IInspectable const&>;

// What a button runs. Controls read CanExecute to enable themselves and call
// Execute when pressed; the parameter is any object and may be absent.
class ICommand : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Input.ICommand", foundation::Object)

    virtual bool CanExecute(foundation::IInspectable const& parameter) = 0;
    virtual void Execute(foundation::IInspectable const& parameter) = 0;

    virtual foundation::EventToken CanExecuteChanged(CanExecuteChangedEventHandler handler) = 0;
    virtual void CanExecuteChanged(foundation::EventToken token) = 0;
};

} // namespace platform::xaml::input
