#pragma once

#include "ViewLifetimeControl.h"

#include <platform/foundation/Async.h>
#include <platform/foundation/Dispatcher.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/foundation/collections/ObservableCollection.h>
#include <platform/viewmanagement/ApplicationViewSwitcher.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Quillora::Services {

// Opens pages in secondary windows: each in a new view with its own
// dispatcher, a frame of its own navigated to the page (which gets the
// view's ViewLifetimeControl as its parameter), shown beside the calling view
// or in a view mode. Every view shown is kept in SecondaryViews, which only
// grows. Used from a user-interface thread; instances live in shared_ptr (the
// show operations keep theirs alive while they wait).
class WindowManagerService : public std::enable_shared_from_this<WindowManagerService> {
public:
    using ViewCollection = platform::foundation::collections::ObservableCollection<std::shared_ptr<ViewLifetimeControl>>;

    WindowManagerService() = default;
    WindowManagerService(WindowManagerService const&) = delete;
    WindowManagerService& operator=(WindowManagerService const&) = delete;

    // The shared instance, made on first read.
    static std::shared_ptr<WindowManagerService> Current();

    ViewCollection& SecondaryViews() { return _secondaryViews; }
    ViewCollection const& SecondaryViews() const { return _secondaryViews; }
    std::int32_t MainViewId() const { return _mainViewId; }
    std::shared_ptr<platform::foundation::Dispatcher> const& MainDispatcher() const { return _mainDispatcher; }

    // Remembers the calling thread's view as the main one.
    void Initialize();

    // Yield the new view's control whether or not the platform showed the
    // view; a failure anywhere ends the operation with it.
    platform::foundation::IAsyncOperation<std::shared_ptr<ViewLifetimeControl>> TryShowAsStandaloneAsync(
        std::optional<std::string> windowTitle, platform::foundation::TypeName pageType);
    platform::foundation::IAsyncOperation<std::shared_ptr<ViewLifetimeControl>> TryShowAsViewModeAsync(
        std::optional<std::string> windowTitle, platform::foundation::TypeName pageType,
        platform::viewmanagement::ApplicationViewMode viewMode = platform::viewmanagement::ApplicationViewMode::Default);

    // Whether a view of exactly that title was ever shown (closed ones count).
    bool IsWindowOpen(std::optional<std::string> const& windowTitle) const;

private:
    void MainViewId(std::int32_t value) { _mainViewId = value; }
    void MainDispatcher(std::shared_ptr<platform::foundation::Dispatcher> value) { _mainDispatcher = std::move(value); }

    platform::foundation::IAsyncOperation<std::shared_ptr<ViewLifetimeControl>> CreateViewLifetimeControlAsync(
        std::optional<std::string> windowTitle, platform::foundation::TypeName pageType);

    static std::atomic<std::shared_ptr<WindowManagerService>> _current;

    ViewCollection _secondaryViews;
    std::int32_t _mainViewId = 0;
    std::shared_ptr<platform::foundation::Dispatcher> _mainDispatcher;
};

} // namespace Quillora::Services
