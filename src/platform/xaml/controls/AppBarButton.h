#pragma once

#include "Button.h"

#include <optional>
#include <string>

namespace platform::xaml::controls {

// A command-bar button with a label and an icon (a symbol name such as "Save").
class AppBarButton : public Button {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.AppBarButton", Button)

    AppBarButton();

    static std::shared_ptr<DependencyProperty> const& LabelProperty();
    static std::shared_ptr<DependencyProperty> const& IconProperty();
    static std::shared_ptr<DependencyProperty> const& IsCompactProperty();

    std::optional<std::string> Label() const { return GetValueAs<std::optional<std::string>>(LabelProperty()); }
    void Label(std::optional<std::string> value) { SetValueAs(LabelProperty(), std::move(value)); }
    std::optional<std::string> Icon() const { return GetValueAs<std::optional<std::string>>(IconProperty()); }
    void Icon(std::optional<std::string> value) { SetValueAs(IconProperty(), std::move(value)); }
    bool IsCompact() const { return GetValueAs<bool>(IsCompactProperty()); }
    void IsCompact(bool value) { SetValueAs(IsCompactProperty(), value); }

protected:
    // A command of an open command bar closes the bar after it ran.
    void OnClick() override;

};

} // namespace platform::xaml::controls
