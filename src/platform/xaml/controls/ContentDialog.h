#pragma once

#include "../ElementTheme.h"

#include "../../foundation/Async.h"
#include "../../foundation/Object.h"
#include "../../host/Host.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace platform::xaml::controls {

using host::ContentDialogButton;
using host::ContentDialogResult;

// A modal dialog with up to three buttons, shown by the host. Only one
// content dialog of the process can be open at a time.
class ContentDialog : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ContentDialog", foundation::Object)

    ContentDialog() = default;

    foundation::IInspectable Title() const;
    void Title(foundation::IInspectable value);
    foundation::IInspectable Content() const;
    void Content(foundation::IInspectable value);
    foundation::IInspectable Tag() const;
    void Tag(foundation::IInspectable value);

    std::string PrimaryButtonText() const;
    void PrimaryButtonText(std::string value);
    std::string SecondaryButtonText() const;
    void SecondaryButtonText(std::string value);
    std::string CloseButtonText() const;
    void CloseButtonText(std::string value);

    ContentDialogButton DefaultButton() const;
    void DefaultButton(ContentDialogButton value);
    ElementTheme RequestedTheme() const;
    void RequestedTheme(ElementTheme value);

    // Asks the host to show the dialog (a Title or Content that is not text is
    // shown as empty) and completes when it closes: with the button pressed,
    // or None. While another dialog of the process is open the operation fails
    // with an InvalidOperationException. Keeps the dialog alive until closed.
    foundation::IAsyncOperation<ContentDialogResult> ShowAsync();
    // Closes this dialog's showing, whose ShowAsync completes with None.
    // Nothing happens while it is not shown.
    void Hide();

    // The id of the host showing while open, else 0.
    std::uint64_t ShowingId() const;

private:
    static foundation::IAsyncOperation<ContentDialogResult> ShowOnHostAsync(
        std::shared_ptr<ContentDialog> self, host::ContentDialogRequest request);

    class ShowingMark {
    public:
        ShowingMark(std::shared_ptr<ContentDialog> dialog, std::uint64_t id);
        ShowingMark(ShowingMark const&) = delete;
        ShowingMark& operator=(ShowingMark const&) = delete;
        ~ShowingMark();

    private:
        std::shared_ptr<ContentDialog> _dialog;
    };

    mutable std::mutex _mutex;
    foundation::IInspectable _title;
    foundation::IInspectable _content;
    foundation::IInspectable _tag;
    std::string _primaryButtonText;
    std::string _secondaryButtonText;
    std::string _closeButtonText;
    ContentDialogButton _defaultButton = ContentDialogButton::None;
    ElementTheme _requestedTheme = ElementTheme::Default;
    std::uint64_t _showingId = 0;
};

} // namespace platform::xaml::controls
