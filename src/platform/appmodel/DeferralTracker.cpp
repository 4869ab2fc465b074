#include "DeferralTracker.h"

#include <utility>

namespace platform::appmodel {

std::shared_ptr<foundation::Deferral> DeferralTracker::Take()
{
    {
        std::lock_guard lock(_mutex);
        ++_outstanding;
    }
    // The deferral keeps the tracker alive: a raiser that stopped waiting
    // leaves nothing dangling for a late Complete.
    return std::make_shared<foundation::Deferral>([self = shared_from_this()] { self->Release(); });
}

foundation::IAsyncAction DeferralTracker::WhenAllCompleteAsync()
{
    std::lock_guard lock(_mutex);
    if (_outstanding == 0)
        return foundation::CompletedAction();
    auto& waiter = _waiters.emplace_back();
    return waiter.Operation();
}

std::size_t DeferralTracker::Outstanding() const
{
    std::lock_guard lock(_mutex);
    return _outstanding;
}

void DeferralTracker::Release()
{
    std::vector<foundation::AsyncCompletionSource<void>> done;
    {
        std::lock_guard lock(_mutex);
        if (--_outstanding == 0)
            done.swap(_waiters);
    }
    // Outside the lock: a waiter that resumes here may take a new deferral.
    for (auto const& waiter : done)
        waiter.SetResult();
}

} // namespace platform::appmodel
