#pragma once

#include <platform/foundation/Async.h>
#include <platform/xaml/ElementTheme.h>

#include <string_view>

namespace Quillora::Services {

// The colour theme in force for the program's window: loaded from the local
// settings at every activation, applied to the window's content, and applied
// and saved when the user picks another. User-interface thread only.
class ThemeSelectorService {
public:
    ThemeSelectorService() = delete;

    // Default at process start.
    static platform::xaml::ElementTheme Theme() { return _theme; }
    static void Theme(platform::xaml::ElementTheme value) { _theme = value; }

    // Loads the saved theme into Theme without applying it to the window.
    // A missing, unusable or damaged setting gives Default and is left as it is.
    static platform::foundation::IAsyncAction InitializeAsync();
    // Makes the theme the one in force, applies it to the window at once and
    // saves it, also when it is already in force. A failed save ends the
    // operation with its error; the window keeps the new theme.
    static platform::foundation::IAsyncAction SetThemeAsync(platform::xaml::ElementTheme theme);
    // Gives the window's content the theme in force when that content is a
    // framework element; otherwise (no content yet) does nothing.
    static void SetRequestedTheme();

private:
    static constexpr std::string_view SettingsKey = "AppBackgroundRequestedTheme";

    static platform::foundation::IAsyncOperation<platform::xaml::ElementTheme> LoadThemeFromSettingsAsync();
    static platform::foundation::IAsyncAction SaveThemeInSettingsAsync(platform::xaml::ElementTheme theme);

    static inline platform::xaml::ElementTheme _theme = platform::xaml::ElementTheme::Default;
};

} // namespace Quillora::Services
