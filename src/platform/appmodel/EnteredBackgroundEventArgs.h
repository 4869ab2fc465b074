#pragma once

#include "DeferralTracker.h"

#include "../foundation/Async.h"
#include "../foundation/Deferral.h"
#include "../foundation/Object.h"

#include <memory>

namespace platform::appmodel {

// The program goes into the background (its window was minimised or closed).
// A handler with work to finish takes a deferral and completes it when done;
// the raiser awaits WhenDeferralsCompleteAsync() before the process may end.
class EnteredBackgroundEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.EnteredBackgroundEventArgs", foundation::Object)

    std::shared_ptr<foundation::Deferral> GetDeferral() { return _deferrals->Take(); }

    // For the raiser, after the handlers ran: completes when every deferral
    // taken has been completed (at once when none was taken). Not bounded.
    foundation::IAsyncAction WhenDeferralsCompleteAsync() { return _deferrals->WhenAllCompleteAsync(); }

private:
    std::shared_ptr<DeferralTracker> const _deferrals = std::make_shared<DeferralTracker>();
};

// The program comes back to the front; the same deferral rules apply.
class LeavingBackgroundEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.LeavingBackgroundEventArgs", foundation::Object)

    std::shared_ptr<foundation::Deferral> GetDeferral() { return _deferrals->Take(); }
    foundation::IAsyncAction WhenDeferralsCompleteAsync() { return _deferrals->WhenAllCompleteAsync(); }

private:
    std::shared_ptr<DeferralTracker> const _deferrals = std::make_shared<DeferralTracker>();
};

} // namespace platform::appmodel
