// The desktop's colour scheme from a desktop portal of the test's own on a
// private session bus.

#include "PrivateSession.h"

#include <desktop/DesktopWindow.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using desktoptests::PrivateSession;

QString const Path = QStringLiteral("/org/freedesktop/portal/desktop");
QString const Settings = QStringLiteral("org.freedesktop.portal.Settings");

// Answers Settings.ReadOne (or, as portals before version 2 do, only Read)
// for the appearance colour scheme.
class FakePortal final : public QDBusVirtualObject {
public:
    FakePortal(quint32 scheme, bool readOne)
        : _scheme(scheme)
        , _readOne(readOne)
    {
    }

    QString introspect(QString const&) const override { return {}; }

    // False leaves a message for another interface to Qt as not handled. A Settings call is
    // answered here, with the value or with an error, so the caller does not wait for a timeout.
    bool handleMessage(QDBusMessage const& message, QDBusConnection const& connection) override
    {
        if (message.interface() != Settings)
            return false;
        // Counted before the method is known, so a refused ReadOne counts as well: an older portal
        // ends at 2.
        ++calls;
        auto const arguments = message.arguments();
        bool const ours = arguments.size() == 2 && arguments[0].toString() == QStringLiteral("org.freedesktop.appearance")
            && arguments[1].toString() == QStringLiteral("color-scheme");
        if (message.member() == QStringLiteral("ReadOne") && _readOne && ours)
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(_scheme))));
        // Read packs the value one variant deeper than ReadOne: for scheme 1 the reply is a
        // variant holding a variant holding 1, which the reader has to unwrap twice.
        if (message.member() == QStringLiteral("Read") && ours) {
            QDBusVariant const inner(QVariant::fromValue(QDBusVariant(_scheme)));
            return connection.send(message.createReply(QVariant::fromValue(inner)));
        }
        // With _readOne false a ReadOne call ends here too, and this error is the reader's cue to
        // try Read.
        return connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method")));
    }

    int calls = 0;

private:
    quint32 _scheme;
    bool _readOne;
};

class ColorSchemeTest : public testing::Test {
protected:
    // The object goes on the bus before the name, so a caller who finds the name also finds
    // something to answer.
    void Serve(FakePortal& portal)
    {
        auto bus = session.Bus();
        ASSERT_TRUE(bus.registerVirtualObject(Path, &portal));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    // Sends the signal without touching the portal's stored scheme, so what the reader learns
    // comes from the signal's own value, and a later Read would still give the old one.
    void Change(quint32 scheme, QString const& key = QStringLiteral("color-scheme"))
    {
        auto signal = QDBusMessage::createSignal(Path, Settings, QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << key << QVariant::fromValue(QDBusVariant(scheme));
        ASSERT_TRUE(session.Bus().send(signal));
    }

    QDBusConnection Reader() { return QDBusConnection::connectToBus(session.BusAddress(), QStringLiteral("scheme-reader")); }

    // The body runs before session is destroyed, so the reader's connection is given up while the
    // session object still exists.
    ~ColorSchemeTest() override { QDBusConnection::disconnectFromBus(QStringLiteral("scheme-reader")); }

    PrivateSession session;
};

TEST_F(ColorSchemeTest, ThePortalsAnswerAndItsChangesAreFollowed)
{
    FakePortal portal(1, true);
    Serve(portal);
    desktop::DesktopColorScheme scheme(Reader());
    int changes = 0;
    QObject::connect(&scheme, &desktop::DesktopColorScheme::Changed, [&] { ++changes; });
    EXPECT_FALSE(scheme.PrefersDark()) << "nothing waits for the answer";
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheme.Answered(); }, 5000));
    EXPECT_TRUE(scheme.PrefersDark());
    // From the light default to the answer 1 is one switch, hence one Changed.
    EXPECT_EQ(changes, 1);

    struct Case {
        quint32 value;
        bool dark;
    };
    // The values 2, 1 and 0 each reverse the state before them, starting from the dark answer, so
    // those waits end when the signal has been taken in. 7 is expected to count as light.
    for (auto const& [value, dark] : { Case { 2, false }, Case { 1, true }, Case { 0, false }, Case { 7, false } }) {
        Change(value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.PrefersDark() == dark; }, 5000)) << "scheme " << value;
    }
    // Another setting of the group changes nothing.
    Change(1, QStringLiteral("accent-color"));
    Change(0); // the last word, after the other one
    QTest::qWait(100);
    EXPECT_FALSE(scheme.PrefersDark());
}

TEST_F(ColorSchemeTest, AnOlderPortalIsAskedWithRead)
{
    FakePortal portal(1, false);
    Serve(portal);
    desktop::DesktopColorScheme scheme(Reader());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheme.Answered(); }, 5000));
    EXPECT_TRUE(scheme.PrefersDark());
    EXPECT_EQ(portal.calls, 2) << "ReadOne, then Read";
}

TEST_F(ColorSchemeTest, WithoutAPortalTheSchemeIsLight)
{
    desktop::DesktopColorScheme scheme(Reader());
    // Time for an error reply to come in through the event loop, so the checks below also cover
    // the state after a refusal.
    QTest::qWait(200);
    EXPECT_FALSE(scheme.Answered());
    EXPECT_FALSE(scheme.PrefersDark());
    desktop::DesktopColorScheme withoutBus(std::nullopt);
    EXPECT_FALSE(withoutBus.PrefersDark());
}

TEST_F(ColorSchemeTest, TheWindowFollowsTheDesktopsScheme)
{
    // The windows' scheme is made once per process, on the session bus.
    if (QCoreApplication::instance()->findChild<desktop::DesktopColorScheme*>())
        GTEST_SKIP() << "the desktop's scheme was made already in this process; ctest runs one test per process";
    FakePortal portal(1, true);
    Serve(portal);
    // Set before the first window, because Qt picks the session bus address when it first connects
    // and keeps that connection.
    setenv("DBUS_SESSION_BUS_ADDRESS", session.BusAddress().toLocal8Bit().constData(), 1);
    desktop::DesktopWindow window;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.palette().color(QPalette::Window).lightness() < 128; }, 5000))
        << "a dark desktop darkens the window";
    // Default takes the desktop's dark scheme, while an explicit Light stays light beside it.
    EXPECT_LT(desktop::DesktopWindow::PaletteFor(platform::xaml::ElementTheme::Default).color(QPalette::Window).lightness(), 128);
    EXPECT_GT(desktop::DesktopWindow::PaletteFor(platform::xaml::ElementTheme::Light).color(QPalette::Window).lightness(), 128);
    Change(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.palette().color(QPalette::Window).lightness() > 128; }, 5000))
        << "and a light one lightens it";
}

} // namespace
