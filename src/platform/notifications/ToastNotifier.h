#pragma once

#include "ToastNotification.h"

#include "../foundation/Object.h"
#include "../host/Host.h"

#include <memory>

namespace platform::notifications {

// Shows toasts through the host.
class ToastNotifier final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Notifications.ToastNotifier", foundation::Object)

    // Hands the toast to the host: the title is the first <text> of
    // toast/visual/binding, the content the second (empty when missing), with
    // the whole XML and the mirroring setting. A null toast is an
    // ArgumentNullException("notification").
    void Show(std::shared_ptr<ToastNotification> notification);

    // What Show hands the host for the toast.
    static host::ToastRequest MakeRequest(ToastNotification const& notification);
};

class ToastNotificationManager {
public:
    static std::shared_ptr<ToastNotifier> CreateToastNotifier();
};

} // namespace platform::notifications
