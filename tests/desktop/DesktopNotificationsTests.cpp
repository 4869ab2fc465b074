// Toasts as desktop notifications, against a real notification daemon on a
// session bus of the test's own (the daemon draws on an Xvfb display), seen
// on the bus with dbus-monitor; and the in-window fallback without a service.

#include "PrivateSession.h"

#include <desktop/DesktopNotifications.h>

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using desktop::DesktopNotifications;
using desktoptests::PrivateSession;

constexpr int WaitMilliseconds = 10000;

// An X display of the test's own, for a daemon that needs one.
class VirtualDisplay {
public:
    // With "-displayfd 1" Xvfb chooses a free display number itself and writes it to standard
    // output once it is ready. No number is fixed here, and the line doubles as the start signal:
    // "99" becomes ":99".
    VirtualDisplay()
    {
        _server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24") });
        EXPECT_TRUE(_server.waitForStarted(WaitMilliseconds)) << "Xvfb: " << _server.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return _server.canReadLine(); }, WaitMilliseconds)) << "Xvfb did not start";
        _display = QStringLiteral(":") + QString::fromLatin1(_server.readLine()).trimmed();
    }
    ~VirtualDisplay()
    {
        _server.terminate();
        if (!_server.waitForFinished(5000))
            _server.kill();
    }
    QString const& Display() const { return _display; }

private:
    QProcess _server;
    QString _display;
};

// Everything one process sees of the Notify calls on the bus.
class NotifyMonitor {
public:
    explicit NotifyMonitor(QString const& address)
    {
        // Error output joins the normal output, so it turns up in the text that failed checks
        // print.
        _monitor.setProcessChannelMode(QProcess::MergedChannels);
        _monitor.start(QStringLiteral("dbus-monitor"),
            { QStringLiteral("--address"), address,
                QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',member='Notify'") });
        EXPECT_TRUE(_monitor.waitForStarted(WaitMilliseconds)) << "dbus-monitor: " << _monitor.errorString().toStdString();
        // It reports its own name on the bus first: from then on it sees every call.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Read().contains(QStringLiteral("NameAcquired")); }, WaitMilliseconds));
    }
    ~NotifyMonitor()
    {
        _monitor.kill();
        _monitor.waitForFinished(5000);
    }
    // readAll hands out output once, so it is added to _seen and earlier calls stay findable. The
    // result refers to that growing text: a reference kept from one Read changes with the next.
    QString const& Read()
    {
        _seen += QString::fromUtf8(_monitor.readAll());
        return _seen;
    }

private:
    QProcess _monitor;
    QString _seen;
};

// A process that is ended with the test.
struct Daemon {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ~Daemon()
    {
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            // The second wait collects the killed process, so the QProcess is not destroyed while
            // it still runs.
            process->waitForFinished(5000);
        }
    }
};

std::unique_ptr<Daemon> StartNotificationDaemon(PrivateSession& session, QString const& display)
{
    // Owned by a Daemon before it starts, so the process is ended whichever way the caller leaves.
    auto owner = std::make_unique<Daemon>();
    auto* daemon = owner->process.get();
    auto environment = session.Environment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    // Keeps GTK on X11, and so on the given display, even where the environment offers Wayland.
    environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("x11"));
    daemon->setProcessEnvironment(environment);
    daemon->start(QStringLiteral("/usr/lib/notification-daemon/notification-daemon"), {});
    EXPECT_TRUE(daemon->waitForStarted(WaitMilliseconds)) << "notification-daemon: " << daemon->errorString().toStdString();
    // A started process is not yet a service: until the name has an owner, a Notify call could
    // fail for want of a receiver.
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.OwnerOf(QStringLiteral("org.freedesktop.Notifications")) != 0; },
        WaitMilliseconds))
        << "the notification daemon did not take its name";
    return owner;
}

TEST(DesktopNotificationsTests, ANoticeGoesToTheNotificationServiceAsQuillorasOwn)
{
    // Locals are destroyed in reverse order, so the monitor and the daemon end before the display
    // and the bus they use. The monitor is also listening before Show makes the call.
    PrivateSession session;
    VirtualDisplay display;
    auto daemon = StartNotificationDaemon(session, display.Display());
    NotifyMonitor monitor(session.BusAddress());

    DesktopNotifications notifications(session.Bus());
    QObject context;
    bool fellBack = false;
    auto const call = notifications.Show(QStringLiteral("Save successful!"), QStringLiteral("Saved <b>a & b</b>"), &context,
        [&] { fellBack = true; });
    QDBusPendingReply<uint> reply(call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, WaitMilliseconds));
    EXPECT_FALSE(reply.isError()) << reply.error().message().toStdString();
    EXPECT_GT(reply.value(), 0u) << "the daemon gave no notification id";

    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.Read().contains(QStringLiteral("member=Notify")); }, WaitMilliseconds));
    // dbus-monitor prints the header with "member=Notify" first and the arguments after it; the
    // pause lets the rest arrive.
    QTest::qWait(50);
    auto const& seen = monitor.Read();
    // app_name, replaces_id, app_icon, summary, body: in this order.
    auto const at = [&](QString const& text) { return seen.indexOf(text); };
    EXPECT_GE(at(QStringLiteral("string \"Quillora\"")), 0) << seen.toStdString();
    // indexOf gives -1 for a missing text. As the name was found at 0 or later, an absent summary
    // or body fails these comparisons just as a wrong order does.
    EXPECT_LT(at(QStringLiteral("string \"Quillora\"")), at(QStringLiteral("string \"Save successful!\""))) << seen.toStdString();
    EXPECT_LT(at(QStringLiteral("string \"Save successful!\"")),
        at(QStringLiteral("string \"Saved &lt;b&gt;a &amp; b&lt;/b&gt;\"")))
        << seen.toStdString();
    EXPECT_GE(at(QStringLiteral("string \"desktop-entry\"")), 0) << seen.toStdString();
    EXPECT_GE(at(QStringLiteral("string \"quillora\"")), 0) << seen.toStdString();
    // One match means the notice was sent once, not repeated.
    EXPECT_EQ(seen.count(QStringLiteral("member=Notify")), 1) << seen.toStdString();

    QTest::qWait(20); // the watcher's answer comes through the event loop
    EXPECT_FALSE(fellBack);
}

TEST(DesktopNotificationsTests, WithoutAServiceTheFallbackShowsIt)
{
    PrivateSession session; // a bus, but nothing that shows notifications
    DesktopNotifications notifications(session.Bus());
    QObject context;
    bool fellBack = false;
    notifications.Show(QStringLiteral("Save failed"), QStringLiteral("Please try again"), &context, [&] { fellBack = true; });
    // The call comes back as an error, and that reply is seen when the event loop turns; hence the
    // wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fellBack; }, WaitMilliseconds));
}

TEST(DesktopNotificationsTests, WithoutABusTheFallbackShowsItAtOnce)
{
    DesktopNotifications notifications(std::nullopt);
    QObject context;
    bool fellBack = false;
    auto const call = notifications.Show(QStringLiteral("Save failed"), QStringLiteral("Please try again"), &context,
        [&] { fellBack = true; });
    // No wait comes before this: without a bus the fallback has to run inside Show, and the
    // returned call is already an error.
    EXPECT_TRUE(fellBack);
    EXPECT_TRUE(call.isError());
}

TEST(DesktopNotificationsTests, AFallbackWhoseContextIsGoneDoesNotRun)
{
    PrivateSession session;
    DesktopNotifications notifications(session.Bus());
    bool fellBack = false;
    // QDBusPendingCall has no default constructor, so it starts as an error call and gets the real
    // one inside the block, where context lives.
    QDBusPendingCall call = QDBusPendingCall::fromError(QDBusError());
    {
        QObject context;
        call = notifications.Show(QStringLiteral("Save failed"), QString(), &context, [&] { fellBack = true; });
    }
    // The context is gone before the test turns the event loop again, so the failure arrives with
    // nobody to tell. The test waits for the call itself to finish and a little longer, since a
    // check made earlier would pass without proving anything.
    QDBusPendingCallWatcher watcher(call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.isFinished(); }, WaitMilliseconds));
    QTest::qWait(20);
    EXPECT_FALSE(fellBack);
}

TEST(DesktopNotificationsTests, TheBodyShowsMarkupCharactersAsThemselves)
{
    struct Case {
        QString text;
        QString body;
    };
    // An "&" is escaped even where the text looks escaped already: "&amp;" becomes "&amp;amp;", so
    // it shows as typed. Both kinds of quotes are replaced too; letters outside ASCII are kept.
    Case const cases[] = {
        { QStringLiteral("plain text"), QStringLiteral("plain text") },
        { QStringLiteral("<b>bold</b>"), QStringLiteral("&lt;b&gt;bold&lt;/b&gt;") },
        { QStringLiteral("a & b"), QStringLiteral("a &amp; b") },
        { QStringLiteral("&amp;"), QStringLiteral("&amp;amp;") },
        { QStringLiteral("\"quoted\" 'single'"), QStringLiteral("&quot;quoted&quot; &apos;single&apos;") },
        { QStringLiteral("Grüße – 文字"), QStringLiteral("Grüße – 文字") },
        { QString(), QString() },
    };
    for (auto const& c : cases)
        EXPECT_EQ(DesktopNotifications::EscapeBody(c.text), c.body) << c.text.toStdString();
}

} // namespace
