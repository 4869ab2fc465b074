#pragma once

#include "../StorageFile.h"
#include "../StorageItem.h"

#include "../../foundation/Async.h"
#include "../../foundation/Object.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::storage::accesscache {

struct AccessListEntry {
    std::string Token;
    std::string Metadata;
    std::string Path;
    bool operator==(AccessListEntry const&) const = default;
};

// Files the program may open again later, named by token. The list is kept in
// a JSON file, rewritten atomically on every change; the change fails (and the
// list stays as it was) when the file cannot be written. The list is bounded:
// adding beyond the bound drops the oldest entries first. Safe to use from
// any thread.
class StorageItemAccessList final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.AccessCache.StorageItemAccessList", foundation::Object)

    static constexpr std::uint32_t DefaultMaximumItems = 1000;

    // Loads the list from the file; a missing file is an empty list, and a
    // file that cannot be parsed is ignored (the list starts empty and the
    // next change replaces the file). An empty path keeps it in memory only.
    explicit StorageItemAccessList(std::string filePath, std::uint32_t maximumItems = DefaultMaximumItems);

    // Adds the item and returns its new token (128 random bits as hex). An
    // item whose path is already in the list moves to the newest place, takes
    // the new metadata and keeps its token. A null item is an
    // ArgumentNullException("file").
    std::string Add(std::shared_ptr<IStorageItem> file, std::string metadata = "");
    bool ContainsItem(std::string const& token) const;
    // Oldest first.
    std::vector<AccessListEntry> Entries() const;
    std::uint32_t MaximumItemsAllowed() const;
    // Lowers (or raises) the bound, dropping the oldest entries above it. For tests.
    void SetMaximumItemsForTesting(std::uint32_t maximumItems);
    bool Remove(std::string const& token);
    void Clear();

    // The file of the token; an unknown token is an ArgumentException, a file
    // that no longer exists a FileNotFoundException (both as the operation's failure).
    foundation::IAsyncOperation<std::shared_ptr<StorageFile>> GetFileAsync(std::string token);

    std::string const& FilePath() const { return _filePath; }

private:
    void Save(std::vector<AccessListEntry> const& entries) const;
    static void DropOldest(std::vector<AccessListEntry>& entries, std::uint32_t maximumItems);

    std::string const _filePath;
    mutable std::mutex _mutex;
    std::vector<AccessListEntry> _entries; // oldest first
    std::uint32_t _maximumItems;
};

class StorageApplicationPermissions {
public:
    // The list of the current ApplicationData root, kept in
    // "FutureAccessList.json" there. A new root (SetRootForTesting) gives a
    // new instance, loaded from that root's file.
    static std::shared_ptr<StorageItemAccessList> FutureAccessList();
};

} // namespace platform::storage::accesscache
