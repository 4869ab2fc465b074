/*
 * Keeps a command bar's visual state in step with its properties. A change of IsOpen,
 * ClosedDisplayMode or OpenDirection ends in UpdateDisplayModeState, which builds a state name and
 * passes it to the VisualStateManager. The default template declares states under the same names,
 * so the two must be changed together. Until a template root exists such changes only store their
 * value, and OnLoaded then enters the state that fits.
 */
#include "CommandBar.h"

#include "Grid.h"

#include "../VisualStateManager.h"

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
    // Filled by position: the order of the registrations must be that of the struct's fields,
    // which share one type, so the compiler would not notice a mix-up.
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

namespace {

// A LayoutRoot grid with the display-mode states; its elements are drawn by
// the presenter, so the grid holds no children.
std::shared_ptr<ControlTemplate> const& DefaultTemplate()
{
    // All bars share this one template object, but the factory runs for each application, so every
    // bar gets its own grid and its own state group.
    static auto const defaultTemplate = std::make_shared<ControlTemplate>([] {
        auto root = std::make_shared<Grid>();
        root->Name("LayoutRoot");
        auto group = std::make_shared<VisualStateGroup>("DisplayModeStates");
        for (char const* mode : { "Compact", "Minimal", "Hidden" }) {
            // Three modes times three suffixes give nine states, from "CompactClosed" to
            // "HiddenOpenDown"; DisplayModeStateName must spell them the same way.
            for (char const* state : { "Closed", "OpenUp", "OpenDown" })
                group->States().push_back(std::make_shared<VisualState>(std::string(mode) + state));
        }
        VisualStateManager::GetVisualStateGroups(root).push_back(std::move(group));
        return root;
    });
    return defaultTemplate;
}

} // namespace

CommandBar::CommandBar()
{
    Properties();
    // Set as an ordinary property value, so a later Template call replaces it. No tree is built
    // here; that waits for ApplyTemplate.
    Template(DefaultTemplate());
}

void CommandBar::OpenDirection(CommandBarOpenDirection value)
{
    // Setting the same direction again must not start another state change.
    if (value == _openDirection)
        return;
    _openDirection = value;
    // The direction is a plain field and not a dependency property, so OnPropertyChanged never
    // hears of it and the state has to be updated here.
    UpdateDisplayModeState(true);
}

std::string CommandBar::DisplayModeStateName() const
{
    // Stays empty for a value outside the enum, which would give a name such as "Closed" that the
    // default template does not have.
    std::string name;
    switch (ClosedDisplayMode()) {
    case AppBarClosedDisplayMode::Compact:
        name = "Compact";
        break;
    case AppBarClosedDisplayMode::Minimal:
        name = "Minimal";
        break;
    case AppBarClosedDisplayMode::Hidden:
        name = "Hidden";
        break;
    }
    // A closed bar ignores the direction: Minimal gives "MinimalClosed" whether it would open up
    // or down. Once open with Down, it gives "MinimalOpenDown".
    if (!IsOpen())
        return name + "Closed";
    return name + (_openDirection == CommandBarOpenDirection::Up ? "OpenUp" : "OpenDown");
}

void CommandBar::OnLoaded()
{
    ContentControl::OnLoaded();
    // Not in OnApplyTemplate: a derived bar's OnApplyTemplate may install a
    // custom manager on the new template, which the first state must meet.
    UpdateDisplayModeState(false);
}

void CommandBar::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    // The base class goes first: it handles changes of Content and Template, the latter dropping
    // the old template root.
    ContentControl::OnPropertyChanged(e);
    if (e.Property == IsOpenProperty() || e.Property == ClosedDisplayModeProperty())
        UpdateDisplayModeState(true);
}

void CommandBar::UpdateDisplayModeState(bool useTransitions)
{
    // Before the template is applied there is no state to be in; applying it catches up.
    if (!TemplateRoot())
        return;
    // The name is worked out from the current values at each call, so several changes in a row end
    // in the state that fits the last one.
    VisualStateManager::GoToState(SharedFrom(this), DisplayModeStateName(), useTransitions);
}

std::vector<std::shared_ptr<UIElement>> CommandBar::ChildElements() const
{
    auto children = ContentControl::ChildElements();
    children.insert(children.end(), _primaryCommands.begin(), _primaryCommands.end());
    children.insert(children.end(), _secondaryCommands.begin(), _secondaryCommands.end());
    return children;
}

} // namespace platform::xaml::controls
