/*
 * Adds a checked state to a button and raises one of three events when it changes. A click runs
 * OnToggle, which writes IsChecked; that write raises the state event through OnPropertyChanged,
 * and only then do Click and the command follow.
 */
#include "ToggleButton.h"

namespace platform::xaml::controls::primitives {

namespace {

struct ToggleButtonProperties {
    std::shared_ptr<DependencyProperty> IsChecked;
    std::shared_ptr<DependencyProperty> IsThreeState;
};

ToggleButtonProperties const& Properties()
{
    static ToggleButtonProperties const properties {
        RegisterProperty<std::optional<bool>, ToggleButton>("IsChecked", std::optional<bool>(false)),
        RegisterProperty<bool, ToggleButton>("IsThreeState", false),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& ToggleButton::IsCheckedProperty() { return Properties().IsChecked; }
std::shared_ptr<DependencyProperty> const& ToggleButton::IsThreeStateProperty() { return Properties().IsThreeState; }

ToggleButton::ToggleButton()
{
    Properties();
}

void ToggleButton::OnClick()
{
    // Toggling comes first so that Click handlers and the command see the new state.
    OnToggle();
    ButtonBase::OnClick();
}

void ToggleButton::OnToggle()
{
    // With two states a click goes from false to true and back to false. With three it goes from
    // false to true, to absent, then to false. An absent state moves to false even when
    // IsThreeState is off.
    auto const checked = IsChecked();
    if (checked == std::optional<bool>(true))
        IsChecked(IsThreeState() ? std::nullopt : std::optional<bool>(false));
    else
        IsChecked(!checked.has_value() ? false : true);
}

void ToggleButton::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    ButtonBase::OnPropertyChanged(e);
    if (e.Property != IsCheckedProperty())
        return;
    auto const self = weak_from_this().lock();
    if (!self)
        return;
    auto const args = std::make_shared<RoutedEventArgs>(self);
    // The event is chosen by the state as it is now, not by the value in e. Absence is tested
    // first because an empty optional must not be dereferenced.
    auto const checked = IsChecked();
    if (!checked)
        _indeterminate(self, args);
    else if (*checked)
        _checked(self, args);
    else
        _unchecked(self, args);
}

} // namespace platform::xaml::controls::primitives
