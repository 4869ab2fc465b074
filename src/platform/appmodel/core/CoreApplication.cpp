/*
 * Hands out view objects keyed by dispatcher from one process-wide table. GetCurrentView looks up
 * the calling thread's current dispatcher and makes a main view when it has none yet, while
 * CreateNewView layers a new dispatcher over the current one and registers a secondary view for
 * it. The secondary views are also kept in a static list.
 */
#include "CoreApplication.h"

#include "../../foundation/Exceptions.h"
#include "../../foundation/ViewDispatcher.h"
#include "../../viewmanagement/PerDispatcher.h"

#include <mutex>
#include <vector>

namespace platform::appmodel::core {

namespace {

viewmanagement::detail::PerDispatcher<CoreApplicationView>& Views()
{
    static viewmanagement::detail::PerDispatcher<CoreApplicationView> views;
    return views;
}

} // namespace

std::shared_ptr<CoreApplicationView> CoreApplication::GetCurrentView()
{
    auto const dispatcher = foundation::Dispatcher::Current();
    return Views().ForCurrent("core application view", [&] {
        auto view = std::make_shared<CoreApplicationView>();
        // Only the weak pointer is set, so this view does not keep its dispatcher alive and
        // IsMain() returns true.
        view->_dispatcher = dispatcher;
        return view;
    });
}

std::shared_ptr<CoreApplicationView> CoreApplication::CreateNewView()
{
    auto const current = foundation::Dispatcher::Current();
    if (!current)
        throw foundation::InvalidOperationException("There is no current view on this thread to make a new view from.");
    auto const dispatcher = std::make_shared<foundation::ViewDispatcher>(current);
    auto view = std::make_shared<CoreApplicationView>(dispatcher);
    // Registered before the caller can queue work on the new dispatcher, so GetCurrentView there
    // finds this view instead of making a main one.
    Views().ForDispatcher(dispatcher, [&] { return view; });
    // Views are never destroyed before the process ends, like the platform's.
    static std::mutex mutex;
    static std::vector<std::shared_ptr<CoreApplicationView>> created;
    std::lock_guard lock(mutex);
    created.push_back(view);
    return view;
}

} // namespace platform::appmodel::core
