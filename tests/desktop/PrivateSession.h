#pragma once

// A desktop session of a test's own for runs of the real program: a session
// bus from dbus-run-session (with no activatable services, so only what the
// test starts answers) and private HOME and XDG folders.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

namespace desktoptests {

class PrivateSession {
public:
    // withBus false: a session without a bus (and no $XDG_RUNTIME_DIR/bus).
    explicit PrivateSession(bool withBus = true)
    {
        for (auto const* folder : { "home", "data", "config", "cache", "runtime", "files" })
            QDir(_root.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(Path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (withBus)
            StartBus();
    }

    ~PrivateSession()
    {
        for (auto& process : _programs) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        _programs.clear();
        if (_connection) {
            _connection.reset();
            QDBusConnection::disconnectFromBus(ConnectionName());
        }
        if (_bus.state() != QProcess::NotRunning) {
            // dbus-run-session ends, and takes its bus with it, when its child does.
            _bus.closeWriteChannel();
            if (!_bus.waitForFinished(5000)) {
                _bus.kill();
                _bus.waitForFinished(5000);
            }
        }
    }

    QString Path(QString const& name) const { return _root.filePath(name); }
    QString DataFolder() const { return Path(QStringLiteral("data/quillora")); }
    QString const& BusAddress() const { return _address; }

    // A file in the session's files folder with the text.
    QString File(QString const& name, QByteArray const& text = "text\n") const
    {
        QString const path = Path(QStringLiteral("files/") + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
        return path;
    }

    QProcessEnvironment Environment() const
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("runtime")));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (_address.isEmpty())
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        else
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), _address);
        return environment;
    }

    // Starts the program; the session ends it (kill) if the test did not.
    QProcess& Start(QStringList const& arguments, QProcessEnvironment const& environment, QString const& folder = {})
    {
        auto& process = *_programs.emplace_back(std::make_unique<QProcess>());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.isEmpty() ? Path(QStringLiteral("files")) : folder);
        process.start(QStringLiteral(QUILLORA_EXECUTABLE), arguments);
        EXPECT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
        return process;
    }
    QProcess& Start(QStringList const& arguments = {}) { return Start(arguments, Environment()); }

    // Waits for the process to end; its exit code, or -1 when it crashed or
    // did not end in time.
    static int Finish(QProcess& process, int milliseconds = 20000)
    {
        if (!process.waitForFinished(milliseconds)) {
            ADD_FAILURE() << "the program did not end";
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static void Signal(QProcess& process, int signal) { ::kill(static_cast<pid_t>(process.processId()), signal); }

    // A connection of the test's own to the session bus.
    QDBusConnection Bus()
    {
        if (!_connection) {
            _connection = std::make_unique<QDBusConnection>(
                QDBusConnection::connectToBus(_address, ConnectionName()));
            EXPECT_TRUE(_connection->isConnected()) << _connection->lastError().message().toStdString();
        }
        return *_connection;
    }

    // The process id of the name's owner, or 0 when nobody owns it.
    qint64 OwnerOf(QString const& name)
    {
        auto const* bus = Bus().interface();
        if (!bus || !bus->isServiceRegistered(name).value())
            return 0;
        auto const pid = bus->servicePid(name);
        return pid.isValid() ? pid.value() : 0;
    }

    // Waits until the process owns the name.
    bool WaitForOwner(QString const& name, QProcess const& process, int milliseconds = 10000)
    {
        return QTest::qWaitFor([&] { return OwnerOf(name) == process.processId(); }, milliseconds);
    }

    // Calls a method without arguments and returns its text answer (empty on error).
    QString CallText(QString const& service, QString const& path, QString const& interface, QString const& method)
    {
        auto const reply = Bus().call(QDBusMessage::createMethodCall(service, path, interface, method), QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().constFirst().toString();
    }

private:
    QString ConnectionName() const { return QStringLiteral("test-") + QString::number(reinterpret_cast<quintptr>(this)); }

    void StartBus()
    {
        // No service directories: nothing is started on demand.
        QString const config = Path(QStringLiteral("bus.conf"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" + QFile::encodeName(Path(QStringLiteral("runtime"))) + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        file.close();
        // The child prints the bus's address and then waits for its input to
        // end: closing it ends the session.
        _bus.start(QStringLiteral("dbus-run-session"),
            { QStringLiteral("--config-file=") + config, QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat >/dev/null") });
        ASSERT_TRUE(_bus.waitForStarted(10000)) << "dbus-run-session: " << _bus.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return _bus.canReadLine(); }, 10000)) << "the session bus did not start";
        _address = QString::fromUtf8(_bus.readLine()).trimmed();
        ASSERT_FALSE(_address.isEmpty());
    }

    QTemporaryDir _root;
    QProcess _bus;
    QString _address;
    std::unique_ptr<QDBusConnection> _connection;
    std::vector<std::unique_ptr<QProcess>> _programs;
};

} // namespace desktoptests
