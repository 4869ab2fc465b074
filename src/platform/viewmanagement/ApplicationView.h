#pragma once

#include "../foundation/Object.h"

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

private:
    std::int32_t const _id;
    mutable std::mutex _mutex;
    std::string _title;
};

} // namespace platform::viewmanagement
