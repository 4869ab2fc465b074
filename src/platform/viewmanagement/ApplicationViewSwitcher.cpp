/*
 * Turns requests to show a secondary view into one ViewShowRequest each and hands it to the
 * current host, whose asynchronous result is returned unchanged.
 */
#include "ApplicationViewSwitcher.h"

#include "ApplicationView.h"

namespace platform::viewmanagement {

using host::ViewShowRequest;

foundation::IAsyncOperation<bool> ApplicationViewSwitcher::TryShowAsStandaloneAsync(std::int32_t viewId,
    ViewSizePreference sizePreference, std::int32_t anchorViewId, ViewSizePreference anchorSizePreference)
{
    // Only the fields that belong to the Standalone kind are set here; ViewMode keeps whatever
    // default the request gives it.
    ViewShowRequest request;
    request.ViewId = viewId;
    request.How = ViewShowRequest::Kind::Standalone;
    request.SizePreference = sizePreference;
    request.AnchorViewId = anchorViewId;
    request.AnchorSizePreference = anchorSizePreference;
    return host::Host::Current().ShowViewAsync(request);
}

foundation::IAsyncOperation<bool> ApplicationViewSwitcher::TryShowAsStandaloneAsync(std::int32_t viewId)
{
    // The anchor is the calling thread's own view, so this overload depends on the thread it is
    // called from, unlike the full one, which takes both ids explicitly.
    return TryShowAsStandaloneAsync(
        viewId, ViewSizePreference::Default, ApplicationView::GetForCurrentView()->Id(), ViewSizePreference::Default);
}

foundation::IAsyncOperation<bool> ApplicationViewSwitcher::TryShowAsViewModeAsync(
    std::int32_t viewId, ApplicationViewMode viewMode)
{
    ViewShowRequest request;
    request.ViewId = viewId;
    request.How = ViewShowRequest::Kind::ViewMode;
    request.ViewMode = viewMode;
    return host::Host::Current().ShowViewAsync(request);
}

} // namespace platform::viewmanagement
