#pragma once

#include "StorageItem.h"

#include "../foundation/Async.h"
#include "../foundation/PropertyValue.h"

#include <memory>

namespace platform::storage {

enum class FileUpdateStatus {
    Incomplete = 0,
    Complete = 1,
    UserInputNeeded = 2,
    CurrentlyUnavailable = 3,
    Failed = 4,
    CompleteAndRenamed = 5,
};
PLATFORM_ENUM_TYPE(FileUpdateStatus, "Windows.Storage.Provider.FileUpdateStatus")

// Lets a file's provider hold back its updates while the program writes. Every
// file here is a local file with no provider, so deferring does nothing and
// completing always succeeds.
class CachedFileManager {
public:
    // A null file is an ArgumentNullException("file").
    static void DeferUpdates(std::shared_ptr<IStorageItem> file);
    // Complete; a null file is an ArgumentNullException("file"), raised by the call.
    static foundation::IAsyncOperation<FileUpdateStatus> CompleteUpdatesAsync(std::shared_ptr<IStorageItem> file);
};

} // namespace platform::storage
