#pragma once

#include "../foundation/Async.h"
#include "../foundation/Object.h"
#include "../ui/Color.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform::viewmanagement {

// The progress indicator of a phone-style status bar: a text and an optional
// progress value, shown and hidden through the host.
class StatusBarProgressIndicator final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.ViewManagement.StatusBarProgressIndicator", foundation::Object)

    std::optional<std::string> Text() const;
    // Only stored: a shown indicator shows the new text at the next ShowAsync.
    void Text(std::optional<std::string> value);
    std::optional<double> ProgressValue() const;
    void ProgressValue(std::optional<double> value);

    // Asks the host to show the indicator with its text (absent text shows as
    // empty); completes at once.
    foundation::IAsyncAction ShowAsync();
    foundation::IAsyncAction HideAsync();

private:
    mutable std::mutex _mutex;
    std::optional<std::string> _text;
    std::optional<double> _progressValue;
};

// The status bar of a view, where the device has one. One per dispatcher, as
// ApplicationView.
class StatusBar final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.ViewManagement.StatusBar", foundation::Object)

    // The status bar of the current view. Where the host has no status bar
    // (ApiInformation says the type is absent), or there is no current
    // dispatcher, an InvalidOperationException.
    static std::shared_ptr<StatusBar> GetForCurrentView();

    StatusBar();

    std::shared_ptr<StatusBarProgressIndicator> ProgressIndicator() const { return _progressIndicator; }

    std::optional<ui::Color> BackgroundColor() const;
    void BackgroundColor(std::optional<ui::Color> value);
    std::optional<ui::Color> ForegroundColor() const;
    void ForegroundColor(std::optional<ui::Color> value);
    double BackgroundOpacity() const;
    void BackgroundOpacity(double value);

    // The bar itself is drawn by the host; these only track its visibility.
    foundation::IAsyncAction ShowAsync();
    foundation::IAsyncAction HideAsync();
    bool IsVisible() const;

private:
    std::shared_ptr<StatusBarProgressIndicator> const _progressIndicator;
    mutable std::mutex _mutex;
    std::optional<ui::Color> _backgroundColor;
    std::optional<ui::Color> _foregroundColor;
    double _backgroundOpacity = 0.0;
    bool _isVisible = true;
};

} // namespace platform::viewmanagement
