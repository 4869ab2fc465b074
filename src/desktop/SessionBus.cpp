/*
 * Finds the session bus in two steps: a check of the environment and file system that opens no
 * connection, then Qt's shared connection, requested only if that check passes.
 */
#include "SessionBus.h"

#include <cstdlib>
#include <sys/stat.h>

#include <string>

namespace desktop {

bool SessionBusConfigured()
{
    // An address that is set but empty counts as unset.
    if (char const* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    char const* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/')
        return false;
    struct stat status {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

std::optional<QDBusConnection> SessionBus()
{
    if (!SessionBusConfigured())
        return std::nullopt;
    auto connection = QDBusConnection::sessionBus();
    if (!connection.isConnected())
        return std::nullopt;
    return connection;
}

} // namespace desktop
