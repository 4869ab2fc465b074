#pragma once

#include <platform/foundation/Async.h>
#include <platform/notifications/ToastNotification.h>

#include <memory>
#include <string>

namespace Quillora::Services {

// Tells the user how a save or an open ended. Where the device has a status
// bar, the title alone shows in its progress indicator for three seconds;
// elsewhere a toast shows the title and the content. Every call returns at
// once, on the user-interface thread, and never touches the document.
class NotificationService {
public:
    NotificationService() = delete;

    static void ShowNotificationSaveSuccessful();
    static void ShowNotificationSaveFailed();
    static void ShowNotificationOpenFailed();

private:
    static void ShowNotification(std::string title, std::string content);
    static std::shared_ptr<platform::notifications::ToastNotification> CreateToastNotification(
        std::string title, std::string content);
    // Started without anyone waiting: a failure reaches the unhandled-exception path.
    static platform::foundation::IAsyncAction ShowStatusBarNotification(std::string title);
};

} // namespace Quillora::Services
