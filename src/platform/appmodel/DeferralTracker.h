#pragma once

#include "../foundation/Async.h"
#include "../foundation/Deferral.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::appmodel {

// The deferrals handed out for one raise of an event, and the raiser's wait
// for them. Thread-safe: handlers may take and complete deferrals anywhere.
class DeferralTracker final : public std::enable_shared_from_this<DeferralTracker> {
public:
    // A new outstanding deferral; completing it (once) counts it done.
    std::shared_ptr<foundation::Deferral> Take();

    // Completes once no deferral is outstanding: at once when none is (none
    // taken, or all completed). A deferral taken after that moment is waited
    // for by the next call, not by an operation already completed. The wait
    // resumes on the dispatcher current where it is awaited.
    foundation::IAsyncAction WhenAllCompleteAsync();

    std::size_t Outstanding() const;

private:
    void Release();

    mutable std::mutex _mutex;
    std::size_t _outstanding = 0;
    std::vector<foundation::AsyncCompletionSource<void>> _waiters;
};

} // namespace platform::appmodel
