#pragma once

#include <platform/host/Host.h>

#include <QPointer>

#include <map>
#include <memory>

class QDialog;

namespace desktop {

class DesktopNotifications;
class DesktopWindow;
class SecondaryWindows;

// The platform's host on a Qt desktop: real file dialogs and content dialogs,
// all window-modal and answered through signals (never a nested exec()),
// desktop notifications for toasts (an in-window banner when the desktop has
// no notification service), and the window of the view. User-interface
// thread only; made after the QApplication.
class DesktopHost final : public platform::host::Host {
public:
    // Whether RunMessageLoop runs Qt's loop (the program) or returns at once
    // (a test that pumps events itself).
    enum class MessageLoop { Run, LeaveToCaller };

    explicit DesktopHost(MessageLoop messageLoop = MessageLoop::Run);
    ~DesktopHost() override;

    platform::foundation::IAsyncOperation<std::optional<std::string>> PickSaveFileAsync(
        platform::host::FileSavePickerRequest request) override;
    platform::foundation::IAsyncOperation<std::optional<std::string>> PickSingleFileAsync(
        platform::host::FileOpenPickerRequest request) override;
    platform::foundation::IAsyncOperation<platform::host::ContentDialogResult> ShowContentDialogAsync(
        platform::host::ContentDialogRequest request) override;
    void HideContentDialog(std::uint64_t dialogId) override;
    void ShowToast(platform::host::ToastRequest toast) override;
    bool HasStatusBar() const override { return false; }
    void ShowStatusBarProgress(std::string text) override { (void)text; }
    void HideStatusBarProgress() override { }
    void SetWindowTitle(std::string title) override;
    void ActivateWindow(std::shared_ptr<platform::foundation::Object> window) override;
    void SetWindowMinSize(platform::foundation::Size minSize) override;
    void RunMessageLoop() override;
    void ActivateViewWindow(std::int32_t viewId, std::shared_ptr<platform::foundation::Object> window) override;
    void SetViewTitle(std::int32_t viewId, std::string title) override;
    platform::foundation::IAsyncOperation<bool> ShowViewAsync(platform::host::ViewShowRequest request) override;

    // The window of the view; made with the host, shown by ActivateWindow.
    DesktopWindow& Window() const { return *_window; }
    // The windows of the secondary views.
    SecondaryWindows& ViewWindows() const { return *_viewWindows; }

private:
    MessageLoop const _messageLoop;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<SecondaryWindows> _viewWindows;
    std::map<std::uint64_t, QPointer<QDialog>> _openDialogs;
    std::unique_ptr<DesktopNotifications> _notifications; // made with the first toast
};

} // namespace desktop
