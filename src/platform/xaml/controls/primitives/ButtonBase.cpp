/*
 * Turns a press into a Click event followed by the bound command. Both command properties are
 * registered once and read afresh at each press.
 */
#include "ButtonBase.h"

namespace platform::xaml::controls::primitives {

namespace {

struct ButtonBaseProperties {
    std::shared_ptr<DependencyProperty> Command;
    std::shared_ptr<DependencyProperty> CommandParameter;
};

ButtonBaseProperties const& Properties()
{
    static ButtonBaseProperties const properties {
        RegisterProperty<std::shared_ptr<input::ICommand>, ButtonBase>("Command", nullptr),
        RegisterProperty<foundation::IInspectable, ButtonBase>("CommandParameter", nullptr),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& ButtonBase::CommandProperty() { return Properties().Command; }
std::shared_ptr<DependencyProperty> const& ButtonBase::CommandParameterProperty() { return Properties().CommandParameter; }

ButtonBase::ButtonBase()
{
    Properties();
}

void ButtonBase::OnClick()
{
    // Unlike a weak lock, this throws if no shared_ptr owns the button. It also keeps the button
    // alive should a handler drop the last outside reference.
    auto const self = shared_from_this();
    _click(self, std::make_shared<RoutedEventArgs>(self));
    // Read after Click: a Click handler may have replaced the command.
    auto const command = Command();
    // Read once, so that CanExecute and Execute are given the same parameter even if the property
    // changes between them.
    auto const parameter = CommandParameter();
    if (command && command->CanExecute(parameter))
        command->Execute(parameter);
}

} // namespace platform::xaml::controls::primitives
