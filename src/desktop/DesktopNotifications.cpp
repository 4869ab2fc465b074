/*
 * Sends a notice to the desktop's notification service and watches for the reply without blocking.
 * Show runs the fallback at once when there is no connected bus, or later from the watcher when
 * the reply is an error or does not come within the timeout. The watcher belongs to the context
 * object and needs that object's event loop to report anything.
 */
#include "DesktopNotifications.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace desktop {

DesktopNotifications::DesktopNotifications(std::optional<QDBusConnection> bus)
    : _bus(std::move(bus))
{
}

QDBusPendingCall DesktopNotifications::Show(
    QString const& title, QString const& content, QObject* context, std::function<void()> fallback)
{
    // The fallback runs before Show returns here, so callers must have everything it uses ready
    // before the call.
    if (!_bus || !_bus->isConnected()) {
        if (fallback)
            fallback();
        return QDBusPendingCall::fromError(QDBusError(QDBusError::Disconnected, QStringLiteral("no session bus")));
    }
    auto notify = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("quillora"));
    notify << QStringLiteral("Quillora") // app_name
           << uint(0)                    // replaces_id: a new notification
           << QStringLiteral("quillora") // app_icon
           << title                      // summary: plain text
           << EscapeBody(content)        // body: markup
           << QStringList()              // actions: none
           << hints
           << int(-1); // expire_timeout: the server's default
    auto const call = _bus->asyncCall(notify, ReplyTimeoutMilliseconds);
    // The watcher is a child of the context and goes with it, which is how a late fallback gets
    // dropped. Otherwise it deletes itself once the reply or the timeout has come.
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [fallback = std::move(fallback)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            if (finished->isError() && fallback)
                fallback();
        });
    return call;
}

QString DesktopNotifications::EscapeBody(QString const& text)
{
    // One pass over the source text, so the ampersand of an entity just written is not escaped
    // again: a&b gives a&amp;b, once.
    QString escaped;
    escaped.reserve(text.size());
    for (auto const character : text) {
        switch (character.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        case '\'':
            escaped += QLatin1String("&apos;");
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

} // namespace desktop
