#pragma once

#include <QDBusConnection>

#include <optional>

namespace desktop {

// Whether the user's session bus can be reached, judged from the environment
// alone (DBUS_SESSION_BUS_ADDRESS, or the socket $XDG_RUNTIME_DIR/bus), so a
// desktop without one never waits for a connection attempt or autolaunches a
// bus of its own.
bool SessionBusConfigured();

// The session bus when it is configured and connects; else nothing.
std::optional<QDBusConnection> SessionBus();

} // namespace desktop
