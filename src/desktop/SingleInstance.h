#pragma once

#include "Session.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace desktop {

// One program per user session. The first start owns a well-known name on the
// session bus and serves the activations of later starts; a later start hands
// its request (files as absolute paths, its arguments) to the owner and ends.
// The bus releases the name when the owner's process ends, crash or not, so
// the next start becomes the owner; several starts at once all meet one owner,
// because the bus gives the name to exactly one of them.
class SingleInstance final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.quillora.Quillora")

public:
    static constexpr char const* ServiceName = "io.github.quillora.Quillora";
    static constexpr char const* ObjectPath = "/io/github/quillora/Quillora";
    static constexpr char const* InterfaceName = "io.github.quillora.Quillora";

    enum class Role {
        Owner,      // this process serves the session's activations
        HandedOver, // the owner took the request: this process ends
        Alone,      // no usable bus (or no answer): this process runs on its own
    };

    // Without a connection every start is Alone.
    explicit SingleInstance(std::optional<QDBusConnection> bus);
    ~SingleInstance() override;

    // Asks for the name; when another process owns it, hands the request over.
    // Blocks only for the bus's own answers and, for a later start, for the
    // owner's reply to the hand-over.
    Role Claim(LaunchRequest const& request);
    Role CurrentRole() const { return _role; }
    // Gives the name up (the program is ending), so a start from now on
    // becomes the owner instead of handing its request to a closing window.
    void Release();

    // What the owner does with a later start's request, and where its window
    // title comes from; set before the event loop runs.
    void OnActivationRequested(std::function<void(LaunchRequest)> handler) { _handler = std::move(handler); }
    void WindowTitleFrom(std::function<QString()> title) { _title = std::move(title); }

public Q_SLOTS:
    // Called over the bus by a later start. The paths and the arguments are
    // bytes, as the command line gave them (a file name need not be UTF-8).
    // Relative paths are refused (they mean nothing in another process's
    // folder) and named on standard error.
    Q_SCRIPTABLE void Activate(QByteArrayList const& files, QByteArray const& arguments);
    // The title of the owner's window, for scripts and tests that follow it.
    Q_SCRIPTABLE QString WindowTitle() const;

private:
    std::optional<QDBusConnection> _bus;
    bool _registered = false;
    Role _role = Role::Alone;
    std::function<void(LaunchRequest)> _handler;
    std::function<QString()> _title;
};

} // namespace desktop
