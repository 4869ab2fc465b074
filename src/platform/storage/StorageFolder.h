#pragma once

#include "StorageFile.h"
#include "StorageItem.h"

#include "../foundation/Async.h"

#include <memory>
#include <string>

namespace platform::storage {

// A folder of the file system. Every name passed to it must name an entry of
// this folder itself: an empty name, ".", "..", or a name holding a path
// separator or a NUL is an argument error naming the parameter.
class StorageFolder final : public IStorageItem {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.StorageFolder", IStorageItem)

    explicit StorageFolder(std::string path);

    // Yields the folder at the path; missing is file-not-found, a file there
    // is an argument error.
    static foundation::IAsyncOperation<std::shared_ptr<StorageFolder>> GetFolderFromPathAsync(std::string path);

    std::string Name() const override;
    std::string Path() const override { return _path; }
    bool IsOfType(StorageItemTypes type) const override { return type == StorageItemTypes::Folder; }

    // ReplaceExisting replaces an existing file by a new empty one;
    // FailIfExists fails when one exists; OpenIfExists yields it unchanged;
    // GenerateUniqueName picks "name (2).ext" and so on.
    foundation::IAsyncOperation<std::shared_ptr<StorageFile>> CreateFileAsync(
        std::string name, CreationCollisionOption options = CreationCollisionOption::FailIfExists);
    // Creates the folder (and keeps an existing one with OpenIfExists).
    foundation::IAsyncOperation<std::shared_ptr<StorageFolder>> CreateFolderAsync(
        std::string name, CreationCollisionOption options = CreationCollisionOption::FailIfExists);
    // The existing file of that name; missing is file-not-found, a folder of
    // that name is an argument error.
    foundation::IAsyncOperation<std::shared_ptr<StorageFile>> GetFileAsync(std::string name);
    // The file or folder of that name, or null.
    foundation::IAsyncOperation<std::shared_ptr<IStorageItem>> TryGetItemAsync(std::string name);

    // Throws the argument error described above for a bad name.
    static void CheckName(std::string const& name, char const* parameterName);

private:
    std::string _path;
};

} // namespace platform::storage
