#pragma once

#include "../Helpers/Observable.h"
#include "../Helpers/RelayCommand.h"

#include <platform/foundation/Async.h>
#include <platform/xaml/ElementTheme.h>
#include <platform/xaml/TextWrapping.h>

#include <memory>
#include <optional>
#include <string>

namespace Quillora::ViewModels {

// The user's settings: the colour theme shown as chosen, the wrapping of the
// editor's long lines (persisted here under "TextWrapping") and a version
// description. One instance serves the process (Singleton); it lives in a
// std::shared_ptr. Everything runs on the user-interface thread except the
// background saves of the wrapping.
class SettingsViewModel final : public Helpers::Observable {
public:
    PLATFORM_OBJECT_TYPE("Quillora.ViewModels.SettingsViewModel", Helpers::Observable)

    // Copies ThemeSelectorService::Theme; reads no setting.
    SettingsViewModel();

    platform::xaml::ElementTheme ElementTheme() const { return _elementTheme; }
    void ElementTheme(platform::xaml::ElementTheme value);

    // A different value starts its save first, then is stored and notified.
    // Saves run on the thread pool one after the other, in the order the
    // values were set, so the last value set is the one stored; a save the
    // settings file cannot take is dropped without notice.
    platform::xaml::TextWrapping TextWrapping() const { return _textWrapping; }
    void TextWrapping(platform::xaml::TextWrapping value);

    std::optional<std::string> const& VersionDescription() const { return _versionDescription; }
    void VersionDescription(std::optional<std::string> value);

    // Made on first read and kept. Does nothing before the instance is
    // initialized; then shows the theme as chosen and applies and saves it
    // (nobody waits: a failure reaches the unhandled-exception path).
    std::shared_ptr<Helpers::RelayCommandOf<platform::xaml::ElementTheme>> SwitchThemeCommand();
    // Made on first read and kept; its action does nothing.
    std::shared_ptr<Helpers::RelayCommandOf<platform::xaml::TextWrapping>> SwitchTextWrapping();

    // Starts reading the stored wrapping (nobody waits) and sets VersionDescription.
    void Initialize();
    // Runs Initialize on the first call only. Complete on return: it does not
    // wait for the stored wrapping.
    platform::foundation::IAsyncAction EnsureInstanceInitializedAsync();

    // Completes once the stored wrapping has been read and applied (at once
    // before Initialize), so a caller can tell the settings are in force.
    platform::foundation::IAsyncAction SettingValuesRead() const { return _settingValuesRead; }
    // Completes once every wrapping save started so far has finished, so a
    // caller can wait for the last choice to be on disk.
    platform::foundation::IAsyncAction TextWrappingSaved() const { return _textWrappingSaved; }

private:
    // Applies the stored wrapping through the setter. A missing key, a stored
    // 0 and a damaged value (not JSON, not a number, not a text) change nothing.
    platform::foundation::IAsyncAction GetSettingValues();
    std::string GetVersionDescription() const;
    void StartTextWrappingSave(platform::xaml::TextWrapping value);

    bool _hasInstanceBeenInitialized = false;
    platform::xaml::ElementTheme _elementTheme;
    platform::xaml::TextWrapping _textWrapping = platform::xaml::TextWrapping::NoWrap;
    std::optional<std::string> _versionDescription;
    std::shared_ptr<Helpers::RelayCommandOf<platform::xaml::ElementTheme>> _switchThemeCommand;
    std::shared_ptr<Helpers::RelayCommandOf<platform::xaml::TextWrapping>> _switchTextWrapping;
    platform::foundation::IAsyncAction _settingValuesRead;
    // The last save of the chain; each new one starts after it.
    platform::foundation::IAsyncAction _textWrappingSaved;
};

} // namespace Quillora::ViewModels
