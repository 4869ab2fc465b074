/*
 * Keeps at most one button of a group checked. A click goes through OnToggle to IsChecked(true);
 * the property change then unchecks the others before the base class handles it. Setting IsChecked
 * from code takes the same path.
 */
#include "RadioButton.h"

#include <vector>

namespace platform::xaml::controls {

std::shared_ptr<DependencyProperty> const& RadioButton::GroupNameProperty()
{
    static auto const property = RegisterProperty<std::optional<std::string>, RadioButton>("GroupName", std::nullopt);
    return property;
}

RadioButton::RadioButton()
{
    GroupNameProperty();
}

void RadioButton::OnToggle()
{
    IsChecked(true);
}

void RadioButton::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    // The others are unchecked before this button's Checked is raised.
    if (e.Property == IsCheckedProperty() && IsChecked() == std::optional<bool>(true))
        UncheckOthersOfGroup();
    ToggleButton::OnPropertyChanged(e);
}

// Gathers candidates first and filters them afterwards. A missing name counts as an empty one;
// such a button looks only among its parent's children, and without a parent it has no group.
void RadioButton::UncheckOthersOfGroup()
{
    auto const group = GroupName().value_or(std::string());
    std::vector<std::shared_ptr<UIElement>> candidates;
    if (group.empty()) {
        if (auto const parent = ParentElement())
            candidates = parent->ChildElements();
    } else {
        // Every button of that name in the whole tree.
        std::shared_ptr<UIElement> root = std::static_pointer_cast<UIElement>(shared_from_this());
        while (auto parent = root->ParentElement())
            root = std::move(parent);
        // Walks the tree with an explicit stack instead of recursion, starting at the topmost
        // ancestor.
        std::vector<std::shared_ptr<UIElement>> pending { root };
        while (!pending.empty()) {
            auto element = std::move(pending.back());
            pending.pop_back();
            auto children = element->VisualChildren();
            pending.insert(pending.end(), children.begin(), children.end());
            candidates.push_back(std::move(element));
        }
    }
    for (auto const& candidate : candidates) {
        auto const other = std::dynamic_pointer_cast<RadioButton>(candidate);
        // Candidates include this button, which must be skipped. Unchecking another button
        // re-enters OnPropertyChanged with false, so it starts no further search.
        if (other && other.get() != this && other->GroupName().value_or(std::string()) == group
            && other->IsChecked() == std::optional<bool>(true))
            other->IsChecked(false);
    }
}

} // namespace platform::xaml::controls
