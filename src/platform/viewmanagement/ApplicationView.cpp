#include "ApplicationView.h"

#include "PerDispatcher.h"

#include "../host/Host.h"

#include <atomic>

namespace platform::viewmanagement {

std::shared_ptr<ApplicationView> ApplicationView::GetForCurrentView()
{
    static detail::PerDispatcher<ApplicationView> views;
    return views.ForCurrent("application view", [] {
        static std::atomic<std::int32_t> nextId { 1 };
        return std::make_shared<ApplicationView>(nextId.fetch_add(1, std::memory_order_relaxed));
    });
}

ApplicationView::ApplicationView(std::int32_t id)
    : _id(id)
{
}

std::string ApplicationView::Title() const
{
    std::lock_guard lock(_mutex);
    return _title;
}

void ApplicationView::Title(std::string value)
{
    // The host goes first: without a window to take it, the title stays as it was.
    host::Host::Current().SetWindowTitle(value);
    std::lock_guard lock(_mutex);
    _title = std::move(value);
}

void ApplicationView::SetPreferredMinSize(foundation::Size minSize)
{
    host::Host::Current().SetWindowMinSize(minSize);
}

} // namespace platform::viewmanagement
