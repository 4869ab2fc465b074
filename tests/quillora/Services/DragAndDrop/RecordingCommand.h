#pragma once

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/input/ICommand.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dragdroptests {

// A command that keeps every parameter it was executed with, in a log shared
// by several commands when they are given one. It answers false to
// CanExecute, so a caller that asked first would never execute it.
class RecordingCommand final : public platform::xaml::input::ICommand {
public:
    explicit RecordingCommand(std::string name, std::shared_ptr<std::vector<std::string>> log = nullptr,
        std::function<void(platform::foundation::IInspectable const&)> action = {})
        : _name(std::move(name))
        , _log(log ? std::move(log) : std::make_shared<std::vector<std::string>>())
        , _action(std::move(action))
    {
    }

    bool CanExecute(platform::foundation::IInspectable const&) override { return false; }
    void Execute(platform::foundation::IInspectable const& parameter) override
    {
        Parameters.push_back(parameter);
        _log->push_back(_name);
        if (_action)
            _action(parameter);
    }
    platform::foundation::EventToken CanExecuteChanged(platform::xaml::input::CanExecuteChangedEventHandler handler) override
    {
        return _changed.Add(std::move(handler));
    }
    void CanExecuteChanged(platform::foundation::EventToken token) override { _changed.Remove(token); }

    std::vector<platform::foundation::IInspectable> Parameters;

private:
    std::string const _name;
    std::shared_ptr<std::vector<std::string>> const _log;
    std::function<void(platform::foundation::IInspectable const&)> const _action;
    platform::xaml::input::CanExecuteChangedEvent _changed;
};

} // namespace dragdroptests
