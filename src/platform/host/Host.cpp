/*
 * Keeps the process's current host in one atomic shared pointer, which the accessors and
 * CurrentScope read or replace, and hands out dialog ids.
 */
#include "Host.h"

#include "../foundation/Exceptions.h"

#include <atomic>

namespace platform::host {

namespace {

std::atomic<std::shared_ptr<Host>>& CurrentHost()
{
    static std::atomic<std::shared_ptr<Host>> current;
    return current;
}

} // namespace

std::uint64_t Host::NewDialogId()
{
    static std::atomic<std::uint64_t> next { 1 };
    // Uniqueness needs no ordering between threads; starting at 1 leaves 0 to mean "no id yet".
    return next.fetch_add(1, std::memory_order_relaxed);
}

Host& Host::Current()
{
    // The reference stays valid while the host is current: the atomic holds it.
    auto const host = CurrentHost().load();
    if (!host)
        throw foundation::InvalidOperationException("No host is set: the platform cannot ask the person or the desktop.");
    return *host;
}

std::shared_ptr<Host> Host::CurrentShared()
{
    return CurrentHost().load();
}

void Host::SetCurrent(std::shared_ptr<Host> host)
{
    CurrentHost().store(std::move(host));
}

Host::CurrentScope::CurrentScope(std::shared_ptr<Host> host)
    : _previous(CurrentHost().exchange(std::move(host)))
{
}

Host::CurrentScope::~CurrentScope()
{
    // Overwrites whatever is current, so nested scopes must end in reverse order.
    CurrentHost().store(std::move(_previous));
}

} // namespace platform::host
