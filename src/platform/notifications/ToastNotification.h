/*
 * Holds what one toast carries: an XML document fixed at construction and a mirroring choice that
 * may change until ToastNotifier reads it. Because the constructor refuses null, MakeRequest
 * dereferences Content() without a check.
 */
#pragma once

#include "../foundation/Object.h"
#include "../foundation/PropertyValue.h"
#include "../xml/XmlDocument.h"

#include <memory>

namespace platform::notifications {

// Whether a toast may also show on the person's other devices.
enum class NotificationMirroring { Allowed = 0, Disabled = 1 };
PLATFORM_ENUM_TYPE(NotificationMirroring, "Windows.UI.Notifications.NotificationMirroring")

class ToastNotification final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Notifications.ToastNotification", foundation::Object)

    // A null document is an ArgumentNullException("content").
    explicit ToastNotification(std::shared_ptr<xml::XmlDocument> content);

    std::shared_ptr<xml::XmlDocument> Content() const { return _content; }

    // The enum is written with its namespace because these methods hide its name inside the class.
    notifications::NotificationMirroring NotificationMirroring() const { return _mirroring; }
    void NotificationMirroring(notifications::NotificationMirroring value) { _mirroring = value; }

private:
    // Only the pointer is const; later edits to the document still reach the next request.
    std::shared_ptr<xml::XmlDocument> const _content;
    notifications::NotificationMirroring _mirroring = notifications::NotificationMirroring::Allowed;
};

} // namespace platform::notifications
