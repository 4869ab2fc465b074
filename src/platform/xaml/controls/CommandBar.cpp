#include "CommandBar.h"

namespace platform::xaml::controls {

namespace {

struct CommandBarProperties {
    std::shared_ptr<DependencyProperty> IsOpen;
    std::shared_ptr<DependencyProperty> IsSticky;
    std::shared_ptr<DependencyProperty> ClosedDisplayMode;
    std::shared_ptr<DependencyProperty> DefaultLabelPosition;
    std::shared_ptr<DependencyProperty> OverflowButtonVisibility;
};

CommandBarProperties const& Properties()
{
    static CommandBarProperties const properties {
        RegisterProperty<bool, CommandBar>("IsOpen", false),
        RegisterProperty<bool, CommandBar>("IsSticky", false),
        RegisterProperty<AppBarClosedDisplayMode, CommandBar>("ClosedDisplayMode", AppBarClosedDisplayMode::Compact),
        RegisterProperty<CommandBarDefaultLabelPosition, CommandBar>(
            "DefaultLabelPosition", CommandBarDefaultLabelPosition::Bottom),
        RegisterProperty<CommandBarOverflowButtonVisibility, CommandBar>(
            "OverflowButtonVisibility", CommandBarOverflowButtonVisibility::Auto),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& CommandBar::IsOpenProperty() { return Properties().IsOpen; }
std::shared_ptr<DependencyProperty> const& CommandBar::IsStickyProperty() { return Properties().IsSticky; }
std::shared_ptr<DependencyProperty> const& CommandBar::ClosedDisplayModeProperty() { return Properties().ClosedDisplayMode; }
std::shared_ptr<DependencyProperty> const& CommandBar::DefaultLabelPositionProperty()
{
    return Properties().DefaultLabelPosition;
}
std::shared_ptr<DependencyProperty> const& CommandBar::OverflowButtonVisibilityProperty()
{
    return Properties().OverflowButtonVisibility;
}

CommandBar::CommandBar()
{
    Properties();
}

std::vector<std::shared_ptr<UIElement>> CommandBar::ChildElements() const
{
    auto children = ContentControl::ChildElements();
    children.insert(children.end(), _primaryCommands.begin(), _primaryCommands.end());
    children.insert(children.end(), _secondaryCommands.begin(), _secondaryCommands.end());
    return children;
}

} // namespace platform::xaml::controls
