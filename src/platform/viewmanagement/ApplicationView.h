#pragma once

#include "ApplicationViewTitleBar.h"

#include "../foundation/Object.h"
#include "../foundation/Size.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace platform::viewmanagement {

// The window of one view. There is one per user-interface dispatcher: the
// view of the calling thread is the one of the dispatcher current there.
class ApplicationView final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.ViewManagement.ApplicationView", foundation::Object)

    // The view of the current dispatcher, made on first use; without a current
    // dispatcher an InvalidOperationException.
    static std::shared_ptr<ApplicationView> GetForCurrentView();

    explicit ApplicationView(std::int32_t id);

    std::string Title() const;
    // Stores the title and hands it to the host's window title.
    void Title(std::string value);
    std::int32_t Id() const { return _id; }

    // The colours of this view's title bar; the same object for the view's life.
    std::shared_ptr<ApplicationViewTitleBar> const& TitleBar() const { return _titleBar; }

    // The smallest size the person may make the window: handed to the host,
    // which keeps the window from being resized below it.
    void SetPreferredMinSize(foundation::Size minSize);

private:
    std::int32_t const _id;
    std::shared_ptr<ApplicationViewTitleBar> const _titleBar = std::make_shared<ApplicationViewTitleBar>();
    mutable std::mutex _mutex;
    std::string _title;
};

} // namespace platform::viewmanagement
