#pragma once

#include "CommandBarEnums.h"
#include "ContentControl.h"

#include "../UIElementCollection.h"

namespace platform::xaml::controls {

// A bar of commands (AppBarButton, AppBarSeparator): the primary ones shown
// in the bar, the secondary ones in its overflow menu, and optional content.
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

    UIElementCollection& PrimaryCommands() { return _primaryCommands; }
    UIElementCollection const& PrimaryCommands() const { return _primaryCommands; }
    UIElementCollection& SecondaryCommands() { return _secondaryCommands; }
    UIElementCollection const& SecondaryCommands() const { return _secondaryCommands; }

    // The content (when an element), then the primary, then the secondary commands.
    std::vector<std::shared_ptr<UIElement>> ChildElements() const override;

private:
    UIElementCollection _primaryCommands { *this };
    UIElementCollection _secondaryCommands { *this };
};

} // namespace platform::xaml::controls
