#pragma once

#include "CommandBarEnums.h"
#include "ContentControl.h"

#include "../UIElementCollection.h"

#include <string>

namespace platform::xaml::controls {

// Which way the overflow menu of a bar opens.
enum class CommandBarOpenDirection { Up = 0, Down = 1 };

// A bar of commands (AppBarButton, AppBarSeparator): the primary ones shown
// in the bar, the secondary ones in its overflow menu, and optional content.
//
// Its default template has a Grid named "LayoutRoot" whose group
// "DisplayModeStates" holds, for each closed display mode (Compact, Minimal,
// Hidden), the states "<mode>Closed", "<mode>OpenUp" and "<mode>OpenDown".
// The bar goes to the state that fits its IsOpen, ClosedDisplayMode and
// OpenDirection whenever one of them changes once its template is applied,
// and when it is loaded; a presenter opens the menu the way the state says.
class CommandBar : public ContentControl {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.CommandBar", ContentControl)

    CommandBar();

    static std::shared_ptr<DependencyProperty> const& IsOpenProperty();
    static std::shared_ptr<DependencyProperty> const& IsStickyProperty();
    static std::shared_ptr<DependencyProperty> const& ClosedDisplayModeProperty();
    static std::shared_ptr<DependencyProperty> const& DefaultLabelPositionProperty();
    static std::shared_ptr<DependencyProperty> const& OverflowButtonVisibilityProperty();

    bool IsOpen() const { return GetValueAs<bool>(IsOpenProperty()); }
    void IsOpen(bool value) { SetValueAs(IsOpenProperty(), value); }
    bool IsSticky() const { return GetValueAs<bool>(IsStickyProperty()); }
    void IsSticky(bool value) { SetValueAs(IsStickyProperty(), value); }
    AppBarClosedDisplayMode ClosedDisplayMode() const
    {
        return GetValueAs<AppBarClosedDisplayMode>(ClosedDisplayModeProperty());
    }
    void ClosedDisplayMode(AppBarClosedDisplayMode value) { SetValueAs(ClosedDisplayModeProperty(), value); }
    CommandBarDefaultLabelPosition DefaultLabelPosition() const
    {
        return GetValueAs<CommandBarDefaultLabelPosition>(DefaultLabelPositionProperty());
    }
    void DefaultLabelPosition(CommandBarDefaultLabelPosition value) { SetValueAs(DefaultLabelPositionProperty(), value); }
    CommandBarOverflowButtonVisibility OverflowButtonVisibility() const
    {
        return GetValueAs<CommandBarOverflowButtonVisibility>(OverflowButtonVisibilityProperty());
    }
    void OverflowButtonVisibility(CommandBarOverflowButtonVisibility value)
    {
        SetValueAs(OverflowButtonVisibilityProperty(), value);
    }

    // Where the layout has room for the open menu; Down until told otherwise
    // (the bar of a page sits at its top).
    CommandBarOpenDirection OpenDirection() const { return _openDirection; }
    void OpenDirection(CommandBarOpenDirection value);

    // The name of the display-mode state the bar's properties call for.
    std::string DisplayModeStateName() const;

    UIElementCollection& PrimaryCommands() { return _primaryCommands; }
    UIElementCollection const& PrimaryCommands() const { return _primaryCommands; }
    UIElementCollection& SecondaryCommands() { return _secondaryCommands; }
    UIElementCollection const& SecondaryCommands() const { return _secondaryCommands; }

    // The content (when an element), then the primary, then the secondary commands.
    std::vector<std::shared_ptr<UIElement>> ChildElements() const override;

protected:
    void OnLoaded() override;
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;

private:
    void UpdateDisplayModeState(bool useTransitions);

    CommandBarOpenDirection _openDirection = CommandBarOpenDirection::Down;
    UIElementCollection _primaryCommands { *this };
    UIElementCollection _secondaryCommands { *this };
};

} // namespace platform::xaml::controls
