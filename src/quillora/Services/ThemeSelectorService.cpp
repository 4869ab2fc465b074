#include "ThemeSelectorService.h"

#include "../Helpers/SettingsStorageExtensions.h"

#include <platform/foundation/Exceptions.h>
#include <platform/storage/ApplicationData.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/Window.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Quillora::Services {

using platform::xaml::ElementTheme;
namespace foundation = platform::foundation;

namespace {

// Only the three exact names are read back; that is all the program writes.
std::optional<ElementTheme> ParseThemeName(std::string const& name)
{
    if (name == "Default")
        return ElementTheme::Default;
    if (name == "Light")
        return ElementTheme::Light;
    if (name == "Dark")
        return ElementTheme::Dark;
    return std::nullopt;
}

// A value outside the enumeration is written as its number, which reads back as Default.
std::string ThemeName(ElementTheme theme)
{
    switch (theme) {
    case ElementTheme::Default:
        return "Default";
    case ElementTheme::Light:
        return "Light";
    case ElementTheme::Dark:
        return "Dark";
    }
    return std::to_string(static_cast<int>(theme));
}

} // namespace

foundation::IAsyncAction ThemeSelectorService::InitializeAsync()
{
    ElementTheme const theme = co_await LoadThemeFromSettingsAsync();
    Theme(theme);
}

foundation::IAsyncAction ThemeSelectorService::SetThemeAsync(ElementTheme theme)
{
    Theme(theme);
    SetRequestedTheme();
    foundation::IAsyncAction save = SaveThemeInSettingsAsync(Theme());
    co_await save;
}

void ThemeSelectorService::SetRequestedTheme()
{
    auto const window = platform::xaml::Window::Current();
    if (!window)
        return;
    if (auto const content = std::dynamic_pointer_cast<platform::xaml::FrameworkElement>(window->Content()))
        content->RequestedTheme(Theme());
}

foundation::IAsyncOperation<ElementTheme> ThemeSelectorService::LoadThemeFromSettingsAsync()
{
    ElementTheme cacheTheme = ElementTheme::Default;
    std::optional<std::string> themeName;
    try {
        foundation::IAsyncOperation<std::optional<std::string>> read
            = Helpers::SettingsStorageExtensions::ReadAsync<std::optional<std::string>>(
                platform::storage::ApplicationData::Current()->LocalSettings(), std::string(SettingsKey));
        themeName = co_await read;
    } catch (nlohmann::json::exception const&) {
        // A damaged settings file must not stop every later start: the value
        // counts as missing and stays in the settings as it is.
    } catch (foundation::InvalidCastException const&) {
        // A stored value that is not a text: likewise.
    }
    if (themeName && !themeName->empty()) {
        if (auto const parsed = ParseThemeName(*themeName))
            cacheTheme = *parsed;
    }
    co_return cacheTheme;
}

foundation::IAsyncAction ThemeSelectorService::SaveThemeInSettingsAsync(ElementTheme theme)
{
    foundation::IAsyncAction save = Helpers::SettingsStorageExtensions::SaveAsync<std::string>(
        platform::storage::ApplicationData::Current()->LocalSettings(), std::string(SettingsKey), ThemeName(theme));
    co_await save;
}

} // namespace Quillora::Services
