#pragma once

#include "ContentControl.h"

#include "../../foundation/Async.h"
#include "../../host/Host.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace platform::xaml::controls {

using host::ContentDialogButton;
using host::ContentDialogResult;

// A modal dialog with up to three buttons, shown by the host. Only one
// content dialog of the process can be open at a time. Title and Content may
// be text or elements (an element Content becomes the dialog's child).
class ContentDialog : public ContentControl {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ContentDialog", ContentControl)

    ContentDialog();

    static std::shared_ptr<DependencyProperty> const& TitleProperty();
    static std::shared_ptr<DependencyProperty> const& PrimaryButtonTextProperty();
    static std::shared_ptr<DependencyProperty> const& SecondaryButtonTextProperty();
    static std::shared_ptr<DependencyProperty> const& CloseButtonTextProperty();
    static std::shared_ptr<DependencyProperty> const& DefaultButtonProperty();

    foundation::IInspectable Title() const { return GetValue(TitleProperty()); }
    void Title(foundation::IInspectable value) { SetValue(TitleProperty(), std::move(value)); }

    // An empty text means no such button.
    std::string PrimaryButtonText() const;
    void PrimaryButtonText(std::string value) { SetValueAs(PrimaryButtonTextProperty(), std::move(value)); }
    std::string SecondaryButtonText() const;
    void SecondaryButtonText(std::string value) { SetValueAs(SecondaryButtonTextProperty(), std::move(value)); }
    std::string CloseButtonText() const;
    void CloseButtonText(std::string value) { SetValueAs(CloseButtonTextProperty(), std::move(value)); }

    ContentDialogButton DefaultButton() const { return GetValueAs<ContentDialogButton>(DefaultButtonProperty()); }
    void DefaultButton(ContentDialogButton value) { SetValueAs(DefaultButtonProperty(), value); }

    // Raises Loading through the dialog's tree, then asks the host to show it
    // (a Title or Content that is not text is shown as empty) and completes
    // when it closes: with the button pressed, or None; the tree then leaves
    // the live state. While another dialog of the process is open the
    // operation fails with an InvalidOperationException. Keeps the dialog
    // alive until closed.
    foundation::IAsyncOperation<ContentDialogResult> ShowAsync();
    // Closes this dialog's showing, whose ShowAsync completes with None.
    // Nothing happens while it is not shown.
    void Hide();

    // The id of the host showing while open, else 0.
    std::uint64_t ShowingId() const { return _showingId.load(); }

private:
    static foundation::IAsyncOperation<ContentDialogResult> ShowOnHostAsync(std::shared_ptr<ContentDialog> self);

    class ShowingMark {
    public:
        ShowingMark(std::shared_ptr<ContentDialog> dialog, std::uint64_t id);
        ShowingMark(ShowingMark const&) = delete;
        ShowingMark& operator=(ShowingMark const&) = delete;
        ~ShowingMark();

    private:
        std::shared_ptr<ContentDialog> _dialog;
    };

    std::atomic<std::uint64_t> _showingId { 0 };
};

} // namespace platform::xaml::controls
