#include "CoreApplication.h"

#include "../../viewmanagement/PerDispatcher.h"

namespace platform::appmodel::core {

std::shared_ptr<CoreApplicationView> CoreApplication::GetCurrentView()
{
    static viewmanagement::detail::PerDispatcher<CoreApplicationView> views;
    return views.ForCurrent("core application view", [] { return std::make_shared<CoreApplicationView>(); });
}

} // namespace platform::appmodel::core
