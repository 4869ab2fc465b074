/*
 * Checks its arguments and does no other work: DeferUpdates returns without holding anything back,
 * and CompleteUpdatesAsync reports Complete for any file that is not null.
 */
#include "CachedFileManager.h"

#include "../foundation/Exceptions.h"

namespace platform::storage {

void CachedFileManager::DeferUpdates(std::shared_ptr<IStorageItem> file)
{
    if (!file)
        throw foundation::ArgumentNullException("file");
}

foundation::IAsyncOperation<FileUpdateStatus> CachedFileManager::CompleteUpdatesAsync(std::shared_ptr<IStorageItem> file)
{
    if (!file)
        throw foundation::ArgumentNullException("file");
    return foundation::FromResult(FileUpdateStatus::Complete);
}

} // namespace platform::storage
