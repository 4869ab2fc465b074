/*
 * Gives a command-bar button its label, icon and compact properties, and closes the bar after a
 * click. The properties are registered together on first use, which the constructor forces.
 */
#include "AppBarButton.h"

#include "CommandBar.h"

namespace platform::xaml::controls {

namespace {

struct AppBarButtonProperties {
    std::shared_ptr<DependencyProperty> Label;
    std::shared_ptr<DependencyProperty> Icon;
    std::shared_ptr<DependencyProperty> IsCompact;
};

AppBarButtonProperties const& Properties()
{
    // Initialized by position, so the order here must match the fields of the struct.
    static AppBarButtonProperties const properties {
        RegisterProperty<std::optional<std::string>, AppBarButton>("Label", std::string()),
        RegisterProperty<std::optional<std::string>, AppBarButton>("Icon", std::nullopt),
        RegisterProperty<bool, AppBarButton>("IsCompact", false),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& AppBarButton::LabelProperty() { return Properties().Label; }
std::shared_ptr<DependencyProperty> const& AppBarButton::IconProperty() { return Properties().Icon; }
std::shared_ptr<DependencyProperty> const& AppBarButton::IsCompactProperty() { return Properties().IsCompact; }

AppBarButton::AppBarButton()
{
    Properties();
}

void AppBarButton::OnClick()
{
    Button::OnClick();
    // The parent is read after the click has run, so a button whose handler took it out of the bar
    // closes nothing. A sticky bar stays open.
    if (auto const bar = std::dynamic_pointer_cast<CommandBar>(ParentElement()); bar && !bar->IsSticky())
        bar->IsOpen(false);
}

} // namespace platform::xaml::controls
