#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace desktop {

// Shows short notices through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), as Quillora's own: the
// title as the summary, the content as the body. The call is asynchronous;
// when there is no bus, no service answers or the call fails, the fallback
// runs instead, on the thread of the context object.
class DesktopNotifications final {
public:
    static constexpr int ReplyTimeoutMilliseconds = 5000;

    explicit DesktopNotifications(std::optional<QDBusConnection> bus);

    // The fallback is dropped when the context is destroyed first. The call
    // is returned for those who follow it (an error at once without a bus);
    // nobody needs to.
    QDBusPendingCall Show(QString const& title, QString const& content, QObject* context, std::function<void()> fallback);

    // The text as the body's markup shows it literally: &, <, >, " and '
    // become entities.
    static QString EscapeBody(QString const& text);

private:
    std::optional<QDBusConnection> _bus;
};

} // namespace desktop
