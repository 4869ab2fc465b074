#pragma once

#include "Host.h"

#include "../printing/PrintManager.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::host {

// What HeadlessHost knows of a secondary view's window.
struct ViewWindowRecord {
    std::int32_t ViewId = 0;
    std::optional<std::string> Title; // absent before the first SetViewTitle
    std::size_t Activations = 0;
    std::vector<ViewShowRequest> Shows; // in the order asked
    bool Closed = false; // by CloseViewWindow
};

// How HeadlessHost answers ShowViewAsync.
enum class ViewShowAnswer { Shown, NotShown, Fail };

// A host for tests and headless runs. It answers pickers and dialogs from a
// script, in the order the answers were queued (one queue for both kinds of
// picker, one for dialogs), and records everything it was asked to show. A
// question the script has no answer for is an InvalidOperationException that
// names what was asked, and is not recorded.
//
// Like a person, it answers after the call has returned: through the
// dispatcher current at the call (the caller's wait really suspends), or at
// once where there is none.
class HeadlessHost final : public Host {
public:
    HeadlessHost();

    // The script.
    void EnqueuePickedFile(std::string path);
    void EnqueuePickerCancel();
    void EnqueueDialogResult(ContentDialogResult result);
    // The next dialog stays open until AnswerDialog or HideContentDialog.
    void EnqueueDialogLeftOpen();
    void SetHasStatusBar(bool hasStatusBar);
    // From now on; Shown until set. Fail fails the operation with an
    // InvalidOperationException.
    void SetViewShowAnswer(ViewShowAnswer answer);

    // The person asks to print from the current view: PrintManager::RequestPrint.
    // Logs "print 'Title'" for the task made, or "print refused" without one.
    std::shared_ptr<printing::PrintTask> RequestPrint();

    // The person closes the secondary view's window: ApplicationView::CloseView.
    // False (nothing recorded) when no living view has that id.
    bool CloseViewWindow(std::int32_t viewId);

    // Presses a button of the dialog shown last that is still open (or of the
    // open dialog with that id); without one, an InvalidOperationException.
    // The dialog's operation completes inside this call.
    void AnswerDialog(ContentDialogResult result);
    void AnswerDialog(std::uint64_t dialogId, ContentDialogResult result);

    std::size_t PendingPickerAnswers() const;
    std::size_t PendingDialogAnswers() const;

    // The records, in the order things happened.
    std::vector<SavePickerRecord> SavePickers() const;
    std::vector<OpenPickerRecord> OpenPickers() const;
    std::vector<ContentDialogRecord> Dialogs() const;
    std::vector<ContentDialogRecord> OpenDialogs() const;
    std::vector<ToastRequest> Toasts() const;
    std::vector<StatusBarRecord> StatusBar() const;
    // The text the status bar shows now, or absent while it is hidden.
    std::optional<std::string> StatusBarText() const;
    std::vector<std::string> WindowTitles() const;
    // The window's title now; absent before the first SetWindowTitle.
    std::optional<std::string> WindowTitle() const;
    // How often a window was activated.
    std::size_t WindowActivations() const;
    // The last minimum window size set; absent before the first.
    std::optional<foundation::Size> WindowMinSize() const;
    // The secondary views' windows, in the order first named.
    std::vector<ViewWindowRecord> ViewWindows() const;
    // One line per question and display, across all kinds, for checking the
    // order of interleaved steps: "save picker 'Untitled' -> /tmp/a.txt",
    // "dialog 'Title'", "dialog 'Title' closed: Primary", "dialog 'Title' hidden",
    // "toast 'Title' / 'Content'", "status bar show 'Text'", "status bar hide",
    // "title 'Text'", "window activated", "min size 320x300",
    // "view 2 activated", "view 2 title 'Text'", "view 2 shown standalone beside 1",
    // "view 2 shown in mode 1", "view 2 closed".
    std::vector<std::string> Log() const;

    // Host
    foundation::IAsyncOperation<std::optional<std::string>> PickSaveFileAsync(FileSavePickerRequest request) override;
    foundation::IAsyncOperation<std::optional<std::string>> PickSingleFileAsync(FileOpenPickerRequest request) override;
    foundation::IAsyncOperation<ContentDialogResult> ShowContentDialogAsync(ContentDialogRequest request) override;
    void HideContentDialog(std::uint64_t dialogId) override;
    void ShowToast(ToastRequest toast) override;
    bool HasStatusBar() const override;
    void ShowStatusBarProgress(std::string text) override;
    void HideStatusBarProgress() override;
    void SetWindowTitle(std::string title) override;
    void ActivateWindow(std::shared_ptr<foundation::Object> window) override;
    void SetWindowMinSize(foundation::Size minSize) override;
    void ActivateViewWindow(std::int32_t viewId, std::shared_ptr<foundation::Object> window) override;
    void SetViewTitle(std::int32_t viewId, std::string title) override;
    foundation::IAsyncOperation<bool> ShowViewAsync(ViewShowRequest request) override;

private:
    // Shared with answers posted to a dispatcher, which may run after the host is gone.
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace platform::host
