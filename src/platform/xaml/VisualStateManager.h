#pragma once

#include "DependencyObject.h"
#include "FrameworkElement.h"
#include "VisualStateGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::xaml::controls {
class Control;
}

namespace platform::xaml {

// Moves controls between the visual states of their templates. The states
// live in the VisualStateGroups attached to the template's root; a manager
// attached to that root as CustomVisualStateManager takes over the changes.
class VisualStateManager : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.VisualStateManager", DependencyObject)

    VisualStateManager();

    // Applies the control's template when needed, finds the state of that
    // name among the template root's groups and hands the change to the
    // root's custom manager, else to the default one. False without a
    // template root; the default manager also returns false for a name no
    // group has.
    static bool GoToState(std::shared_ptr<controls::Control> const& control, std::string stateName, bool useTransitions);

    static std::shared_ptr<DependencyProperty> const& CustomVisualStateManagerProperty();
    static std::shared_ptr<DependencyProperty> const& VisualStateGroupsProperty();

    // A null element is an ArgumentNullException.
    static std::shared_ptr<VisualStateManager> GetCustomVisualStateManager(std::shared_ptr<FrameworkElement> const& obj);
    static void SetCustomVisualStateManager(
        std::shared_ptr<FrameworkElement> const& obj, std::shared_ptr<VisualStateManager> value);
    // The element's groups, made empty on first use; the list lives as long as the element.
    static std::vector<std::shared_ptr<VisualStateGroup>>& GetVisualStateGroups(std::shared_ptr<FrameworkElement> const& obj);

protected:
    // Goes to the state named stateName: the default looks the name up in
    // the group given (in every group of the root when none is given), makes
    // it the group's current state and returns true; false when no group has it.
    // `group` and `state` are what GoToState found for the name it was given.
    virtual bool GoToStateCore(std::shared_ptr<controls::Control> const& control,
        std::shared_ptr<FrameworkElement> const& templateRoot, std::string const& stateName,
        std::shared_ptr<VisualStateGroup> const& group, std::shared_ptr<VisualState> const& state, bool useTransitions);
};

} // namespace platform::xaml
