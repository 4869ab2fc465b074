/*
 * Holds an action and an optional test fixed at construction; neither running nor testing raises
 * the change event, so the owner must call OnCanExecuteChanged.
 */
#include "RelayCommand.h"

namespace Quillora::Helpers {

using platform::foundation::EventToken;
using platform::foundation::IInspectable;

namespace {

// Runs in the member initializer, so an empty action throws before the command exists and Execute
// can call _execute unchecked.
std::function<void()> Required(std::function<void()> execute)
{
    if (!execute)
        throw platform::foundation::ArgumentNullException("execute");
    return execute;
}

} // namespace

RelayCommand::RelayCommand(std::function<void()> execute)
    : RelayCommand(std::move(execute), nullptr)
{
}

RelayCommand::RelayCommand(std::function<void()> execute, std::function<bool()> canExecute)
    : _execute(Required(std::move(execute)))
    , _canExecute(std::move(canExecute))
{
}

bool RelayCommand::CanExecute(IInspectable const&)
{
    // The order matters: calling an empty std::function would throw std::bad_function_call.
    return !_canExecute || _canExecute();
}

void RelayCommand::Execute(IInspectable const&)
{
    _execute();
}

void RelayCommand::OnCanExecuteChanged()
{
    auto const handlers = _canExecuteChanged.Handlers();
    // The sender is null when no std::shared_ptr owns the command.
    if (handlers)
        handlers(weak_from_this().lock(), platform::foundation::EventArgs::Empty());
}

EventToken RelayCommand::CanExecuteChanged(platform::xaml::input::CanExecuteChangedEventHandler handler)
{
    return _canExecuteChanged.Add(std::move(handler));
}

void RelayCommand::CanExecuteChanged(EventToken token)
{
    _canExecuteChanged.Remove(token);
}

} // namespace Quillora::Helpers
