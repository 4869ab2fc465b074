#include "SettingsViewModel.h"

#include "../Helpers/ResourceExtensions.h"
#include "../Helpers/SettingsStorageExtensions.h"
#include "../Services/ThemeSelectorService.h"

#include <platform/appmodel/Package.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/ThreadPool.h>
#include <platform/storage/ApplicationData.h>

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

namespace Quillora::ViewModels {

namespace foundation = platform::foundation;
using Helpers::SettingsStorageExtensions;
using platform::storage::ApplicationDataContainer;
using platform::xaml::ElementTheme;
using platform::xaml::TextWrapping;

namespace {

constexpr char TextWrappingKey[] = "TextWrapping";

// Runs on a pool thread, so every step after a wait stays on the pool. Waits
// for the save before it, then saves; only the settings file refusing the
// value is expected and dropped.
foundation::IAsyncAction SaveTextWrappingAfterAsync(
    foundation::IAsyncAction previous, std::shared_ptr<ApplicationDataContainer> settings, TextWrapping value)
{
    try {
        co_await previous;
    } catch (...) {
        // Only the order matters here: the earlier save's failure was
        // reported by its own watcher and is not this save's.
    }
    try {
        foundation::IAsyncAction save
            = SettingsStorageExtensions::SaveAsync(std::move(settings), std::string(TextWrappingKey), value);
        co_await save;
    } catch (foundation::IOException const&) {
        // Lost without notice: the property keeps the new value, the setting the old one.
    }
}

} // namespace

SettingsViewModel::SettingsViewModel()
    : _elementTheme(Services::ThemeSelectorService::Theme())
    , _settingValuesRead(foundation::CompletedAction())
    , _textWrappingSaved(foundation::CompletedAction())
{
}

void SettingsViewModel::ElementTheme(platform::xaml::ElementTheme value)
{
    Set(_elementTheme, value, "ElementTheme");
}

void SettingsViewModel::TextWrapping(platform::xaml::TextWrapping value)
{
    // The save starts before the field changes and before the notification.
    if (value != _textWrapping)
        StartTextWrappingSave(value);
    Set(_textWrapping, value, "TextWrapping");
}

void SettingsViewModel::VersionDescription(std::optional<std::string> value)
{
    Set(_versionDescription, value, "VersionDescription");
}

std::shared_ptr<Helpers::RelayCommandOf<ElementTheme>> SettingsViewModel::SwitchThemeCommand()
{
    if (!_switchThemeCommand) {
        // Weak: the command may outlive the view model in a button.
        std::weak_ptr<SettingsViewModel> const weak = WeakFrom(this);
        _switchThemeCommand = std::make_shared<Helpers::RelayCommandOf<platform::xaml::ElementTheme>>(
            [weak](platform::xaml::ElementTheme theme) {
                auto const self = weak.lock();
                if (!self || !self->_hasInstanceBeenInitialized)
                    return;
                self->ElementTheme(theme);
                foundation::FireAndForget(Services::ThemeSelectorService::SetThemeAsync(theme));
            });
    }
    return _switchThemeCommand;
}

std::shared_ptr<Helpers::RelayCommandOf<TextWrapping>> SettingsViewModel::SwitchTextWrapping()
{
    if (!_switchTextWrapping)
        _switchTextWrapping
            = std::make_shared<Helpers::RelayCommandOf<platform::xaml::TextWrapping>>([](platform::xaml::TextWrapping) { });
    return _switchTextWrapping;
}

void SettingsViewModel::Initialize()
{
    _settingValuesRead = GetSettingValues();
    foundation::FireAndForget(_settingValuesRead);
    VersionDescription(GetVersionDescription());
}

foundation::IAsyncAction SettingsViewModel::EnsureInstanceInitializedAsync()
{
    if (!_hasInstanceBeenInitialized) {
        Initialize();
        _hasInstanceBeenInitialized = true;
    }
    return foundation::CompletedAction();
}

foundation::IAsyncAction SettingsViewModel::GetSettingValues()
{
    auto const self = SharedFrom(this);
    platform::xaml::TextWrapping stored {};
    try {
        foundation::IAsyncOperation<platform::xaml::TextWrapping> read
            = SettingsStorageExtensions::ReadAsync<platform::xaml::TextWrapping>(
                platform::storage::ApplicationData::Current()->LocalSettings(), std::string(TextWrappingKey));
        stored = co_await read;
    } catch (nlohmann::json::exception const&) {
        // A damaged settings file must not break every start: the value
        // counts as missing and stays in the settings as it is.
    } catch (foundation::InvalidCastException const&) {
        // A stored value that is not a text: likewise.
    }
    // 0 names no wrapping: the key is missing (or holds 0), so NoWrap stays
    // and nothing is written.
    if (stored != platform::xaml::TextWrapping {})
        self->TextWrapping(stored);
}

std::string SettingsViewModel::GetVersionDescription() const
{
    auto const version = platform::appmodel::Package::Current()->Id()->Version();
    return Helpers::ResourceExtensions::GetLocalized("AppDisplayName") + " - " + std::to_string(version.Major) + "."
        + std::to_string(version.Minor) + "." + std::to_string(version.Build) + "." + std::to_string(version.Revision);
}

void SettingsViewModel::StartTextWrappingSave(platform::xaml::TextWrapping value)
{
    // The chain's end is replaced here, on the user-interface thread; the
    // save itself starts on a pool thread and waits for the one before it.
    foundation::AsyncCompletionSource<void> const saved;
    foundation::IAsyncAction previous = std::exchange(_textWrappingSaved, saved.Operation());
    auto settings = platform::storage::ApplicationData::Current()->LocalSettings();
    foundation::ThreadPool::Queue([previous = std::move(previous), settings = std::move(settings), value, saved] {
        foundation::IAsyncAction const save = SaveTextWrappingAfterAsync(previous, settings, value);
        save.Completed([save, saved] {
            if (auto const error = save.ErrorCode())
                saved.SetException(error);
            else
                saved.SetResult();
        });
    });
    foundation::FireAndForget(_textWrappingSaved);
}

} // namespace Quillora::ViewModels
