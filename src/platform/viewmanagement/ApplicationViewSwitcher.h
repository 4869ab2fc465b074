#pragma once

#include "../foundation/Async.h"
#include "../host/Host.h"

#include <cstdint>

namespace platform::viewmanagement {

using host::ApplicationViewMode;
using host::ViewSizePreference;

// Shows secondary views. The requests go to the host, which shows the view's
// window; each yields whether the view was shown, on the caller's thread.
class ApplicationViewSwitcher final {
public:
    ApplicationViewSwitcher() = delete;

    // Shows the view beside the anchor view.
    static foundation::IAsyncOperation<bool> TryShowAsStandaloneAsync(std::int32_t viewId,
        ViewSizePreference sizePreference, std::int32_t anchorViewId, ViewSizePreference anchorSizePreference);
    static foundation::IAsyncOperation<bool> TryShowAsStandaloneAsync(std::int32_t viewId);
    // Shows the view in that mode.
    static foundation::IAsyncOperation<bool> TryShowAsViewModeAsync(std::int32_t viewId, ApplicationViewMode viewMode);
};

} // namespace platform::viewmanagement
