/*
 * Hands out one navigation manager per dispatcher and turns a back request into an event whose
 * outcome is returned to the caller.
 */
#include "SystemNavigationManager.h"

#include "PerDispatcher.h"

namespace platform::viewmanagement {

std::shared_ptr<SystemNavigationManager> SystemNavigationManager::GetForCurrentView()
{
    static detail::PerDispatcher<SystemNavigationManager> managers;
    return managers.ForCurrent("system navigation manager", [] { return std::make_shared<SystemNavigationManager>(); });
}

bool SystemNavigationManager::RequestBack()
{
    // The handlers share this object, so a Handled set during the raise is visible below.
    auto const args = std::make_shared<BackRequestedEventArgs>();
    _backRequested(SharedFrom(this), args);
    return args->Handled();
}

} // namespace platform::viewmanagement
