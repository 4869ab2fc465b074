/*
 * Switches a control's template between named states. GoToState applies the template, searches the
 * groups attached to the template root and passes what it found to GoToStateCore, on the root's
 * custom manager or else on a shared default one. The default GoToStateCore looks the name up
 * again and records the state as its group's CurrentState. Groups and custom manager are both
 * attached properties of the root, registered together on first use.
 */
#include "VisualStateManager.h"

#include "controls/Control.h"

#include "../foundation/Exceptions.h"

namespace platform::xaml {

namespace {

// The groups of an element, held in the attached property's value.
class VisualStateGroupList final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.VisualStateGroupCollection", foundation::Object)
    std::vector<std::shared_ptr<VisualStateGroup>> Groups;
};

struct VisualStateManagerProperties {
    std::shared_ptr<DependencyProperty> CustomVisualStateManager;
    std::shared_ptr<DependencyProperty> VisualStateGroups;
};

VisualStateManagerProperties const& Properties()
{
    // A function-local static registers both properties exactly once, on the first call, so no
    // other file's static initialization can find them unregistered.
    static VisualStateManagerProperties const properties {
        RegisterAttachedProperty<std::shared_ptr<VisualStateManager>, VisualStateManager>("CustomVisualStateManager", nullptr),
        DependencyProperty::RegisterAttached("VisualStateGroups", VisualStateGroupList::StaticType(),
            VisualStateManager::StaticType(), PropertyMetadata::Create(nullptr)),
    };
    return properties;
}

FrameworkElement& Target(std::shared_ptr<FrameworkElement> const& obj)
{
    if (!obj)
        throw foundation::ArgumentNullException("obj");
    return *obj;
}

// The manager of templates that have no custom one.
std::shared_ptr<VisualStateManager> const& DefaultManager()
{
    static auto const manager = std::make_shared<VisualStateManager>();
    return manager;
}

} // namespace

std::shared_ptr<DependencyProperty> const& VisualStateManager::CustomVisualStateManagerProperty()
{
    return Properties().CustomVisualStateManager;
}

std::shared_ptr<DependencyProperty> const& VisualStateManager::VisualStateGroupsProperty()
{
    return Properties().VisualStateGroups;
}

VisualStateManager::VisualStateManager()
{
    // Registers the attached properties as soon as a manager exists, even if no accessor has been
    // called yet.
    Properties();
}

std::shared_ptr<VisualStateManager> VisualStateManager::GetCustomVisualStateManager(
    std::shared_ptr<FrameworkElement> const& obj)
{
    return Target(obj).GetValueAs<std::shared_ptr<VisualStateManager>>(CustomVisualStateManagerProperty());
}

void VisualStateManager::SetCustomVisualStateManager(
    std::shared_ptr<FrameworkElement> const& obj, std::shared_ptr<VisualStateManager> value)
{
    Target(obj).SetValueAs(CustomVisualStateManagerProperty(), std::move(value));
}

std::vector<std::shared_ptr<VisualStateGroup>>& VisualStateManager::GetVisualStateGroups(
    std::shared_ptr<FrameworkElement> const& obj)
{
    auto& element = Target(obj);
    auto list = std::dynamic_pointer_cast<VisualStateGroupList>(element.GetValue(VisualStateGroupsProperty()));
    // The property's default is null rather than a list, because a default list would be shared by
    // all elements. The first call stores a new list on the element; later calls find that one, so
    // groups added through the returned reference are kept.
    if (!list) {
        list = std::make_shared<VisualStateGroupList>();
        element.SetValue(VisualStateGroupsProperty(), list);
    }
    return list->Groups;
}

bool VisualStateManager::GoToState(std::shared_ptr<controls::Control> const& control, std::string stateName, bool useTransitions)
{
    if (!control)
        throw foundation::ArgumentNullException("control");
    // Must come before TemplateRoot is read, since the root may not exist until the template has
    // been applied.
    control->ApplyTemplate();
    auto const root = control->TemplateRoot();
    if (!root)
        return false;
    // Both stay null when no group has the name. The manager is called all the same, so a custom
    // one can act on names the template does not declare.
    std::shared_ptr<VisualStateGroup> group;
    std::shared_ptr<VisualState> state;
    for (auto const& candidate : GetVisualStateGroups(root)) {
        // The first group with the name wins: if two groups both have "Normal", the later one is
        // not considered.
        if (auto found = candidate ? candidate->FindState(stateName) : nullptr) {
            group = candidate;
            state = std::move(found);
            break;
        }
    }
    auto manager = GetCustomVisualStateManager(root);
    if (!manager)
        manager = DefaultManager();
    return manager->GoToStateCore(control, root, stateName, group, state, useTransitions);
}

bool VisualStateManager::GoToStateCore(std::shared_ptr<controls::Control> const&,
    std::shared_ptr<FrameworkElement> const& templateRoot, std::string const& stateName,
    std::shared_ptr<VisualStateGroup> const& group, std::shared_ptr<VisualState> const&, bool)
{
    // The name decides, not the state given: a custom manager may pass a
    // different name with the group and state found for the original one.
    if (group) {
        // A miss here is not final. If a custom manager passes "Narrow" with a group that only has
        // "Wide", the search goes on through all groups of the root.
        if (auto state = group->FindState(stateName)) {
            group->CurrentState(std::move(state));
            return true;
        }
    }
    if (!templateRoot)
        return false;
    for (auto const& candidate : GetVisualStateGroups(templateRoot)) {
        if (auto state = candidate ? candidate->FindState(stateName) : nullptr) {
            // Changes this group alone; the other groups keep their current states.
            candidate->CurrentState(std::move(state));
            return true;
        }
    }
    return false;
}

} // namespace platform::xaml
