#pragma once

#include "primitives/ToggleButton.h"

#include <optional>
#include <string>

namespace platform::xaml::controls {

// A toggle button of a group: checking one unchecks the others of its group.
// Buttons without a GroupName form a group with their siblings that have
// none; buttons with a GroupName form one with the buttons of that name in the
// same tree. A click only checks, never unchecks.
class RadioButton : public primitives::ToggleButton {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.RadioButton", primitives::ToggleButton)

    RadioButton();

    static std::shared_ptr<DependencyProperty> const& GroupNameProperty();
    std::optional<std::string> GroupName() const { return GetValueAs<std::optional<std::string>>(GroupNameProperty()); }
    void GroupName(std::optional<std::string> value) { SetValueAs(GroupNameProperty(), std::move(value)); }

protected:
    void OnToggle() override;
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;

private:
    void UncheckOthersOfGroup();
};

} // namespace platform::xaml::controls
