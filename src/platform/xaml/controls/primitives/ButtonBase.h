#pragma once

#include "../ContentControl.h"

#include "../../input/ICommand.h"
#include "../../../foundation/Event.h"

namespace platform::xaml {
class Window;
}

namespace platform::xaml::input {
class UserInput;
}

namespace platform::xaml::controls::primitives {

// A control that is pressed: a click raises Click, then runs the Command with
// the CommandParameter when the command can execute. Clicks arrive through
// input::UserInput (which moves the focus to the button first).
class ButtonBase : public ContentControl {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Primitives.ButtonBase", ContentControl)

    ButtonBase();

    static std::shared_ptr<DependencyProperty> const& CommandProperty();
    static std::shared_ptr<DependencyProperty> const& CommandParameterProperty();

    std::shared_ptr<input::ICommand> Command() const { return GetValueAs<std::shared_ptr<input::ICommand>>(CommandProperty()); }
    void Command(std::shared_ptr<input::ICommand> value) { SetValueAs(CommandProperty(), std::move(value)); }
    foundation::IInspectable CommandParameter() const { return GetValue(CommandParameterProperty()); }
    void CommandParameter(foundation::IInspectable value) { SetValue(CommandParameterProperty(), std::move(value)); }

    foundation::EventToken Click(RoutedEventHandler handler) { return _click.Add(std::move(handler)); }
    void Click(foundation::EventToken token) { _click.Remove(token); }

protected:
    // What a press does once the focus has moved: raise Click, then run the
    // command. A toggle button changes its state first.
    virtual void OnClick();

private:
    friend class input::UserInput;
    friend class xaml::Window; // a keyboard shortcut presses the button

    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _click;
};

} // namespace platform::xaml::controls::primitives
