#pragma once

#include "Streams.h"
#include "StorageItem.h"

#include "../foundation/Async.h"

#include <string>
#include <string_view>

namespace platform::storage {

class StorageFile final : public IStorageItem {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.StorageFile", IStorageItem)

    // Takes an absolute path as it is; nothing on disk is touched. Use
    // GetFileFromPathAsync to require an existing file.
    explicit StorageFile(std::string path);

    // Yields the file at the path; a missing file is a file-not-found error,
    // a folder there is an argument error.
    static foundation::IAsyncOperation<std::shared_ptr<StorageFile>> GetFileFromPathAsync(std::string path);

    std::string Name() const override;
    std::string Path() const override { return _path; }
    bool IsOfType(StorageItemTypes type) const override { return type == StorageItemTypes::File; }

    // The name without its extension: "notes" for "notes.txt".
    std::string DisplayName() const;
    // The extension with its dot, or the empty text: ".txt".
    std::string FileType() const;

    // Where the extension of a file name starts (its last dot), or npos.
    // Leading dots belong to the name (".bashrc" has no extension) and a
    // trailing dot starts none ("notes." neither).
    static std::size_t ExtensionStart(std::string_view name);

    // Opens the file for reading; the stream holds the file open until closed
    // or destroyed.
    foundation::IAsyncOperation<std::shared_ptr<IRandomAccessStream>> OpenReadAsync() const;

private:
    std::string _path;
};

} // namespace platform::storage
