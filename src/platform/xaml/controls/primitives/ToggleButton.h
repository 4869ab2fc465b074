#pragma once

#include "ButtonBase.h"

#include <optional>

namespace platform::xaml::controls::primitives {

// A button with a state: checked, unchecked or (three-state only) neither.
// A click moves to the next state before Click and the command.
class ToggleButton : public ButtonBase {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Primitives.ToggleButton", ButtonBase)

    ToggleButton();

    static std::shared_ptr<DependencyProperty> const& IsCheckedProperty();
    static std::shared_ptr<DependencyProperty> const& IsThreeStateProperty();

    // False unless set; absent is the indeterminate state.
    std::optional<bool> IsChecked() const { return GetValueAs<std::optional<bool>>(IsCheckedProperty()); }
    void IsChecked(std::optional<bool> value) { SetValueAs(IsCheckedProperty(), value); }
    bool IsThreeState() const { return GetValueAs<bool>(IsThreeStateProperty()); }
    void IsThreeState(bool value) { SetValueAs(IsThreeStateProperty(), value); }

    // Raised after IsChecked changed to true, false or absent.
    foundation::EventToken Checked(RoutedEventHandler handler) { return _checked.Add(std::move(handler)); }
    void Checked(foundation::EventToken token) { _checked.Remove(token); }
    foundation::EventToken Unchecked(RoutedEventHandler handler) { return _unchecked.Add(std::move(handler)); }
    void Unchecked(foundation::EventToken token) { _unchecked.Remove(token); }
    foundation::EventToken Indeterminate(RoutedEventHandler handler) { return _indeterminate.Add(std::move(handler)); }
    void Indeterminate(foundation::EventToken token) { _indeterminate.Remove(token); }

protected:
    void OnClick() override;
    // The state a click moves to.
    virtual void OnToggle();
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;

private:
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _checked;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _unchecked;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _indeterminate;
};

} // namespace platform::xaml::controls::primitives
