#pragma once

#include "StorageFile.h"
#include "Streams.h"

#include "../foundation/Async.h"
#include "../foundation/Object.h"
#include "../foundation/Uri.h"

#include <memory>

namespace platform::storage {

// A way to open a stream later: of a file, or of an address the platform can
// read (a file: address). What a bitmap on the clipboard or in a drop is.
class RandomAccessStreamReference final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.Streams.RandomAccessStreamReference", foundation::Object)

    // A null file or address is an ArgumentNullException.
    static std::shared_ptr<RandomAccessStreamReference> CreateFromFile(std::shared_ptr<StorageFile> file);
    static std::shared_ptr<RandomAccessStreamReference> CreateFromUri(std::shared_ptr<foundation::Uri> uri);

    // The file, or the address it was made from (the other is null).
    std::shared_ptr<StorageFile> const& File() const { return _file; }
    std::shared_ptr<foundation::Uri> const& Uri() const { return _uri; }

    // Opens the stream for reading. An address other than file: is a
    // NotImplementedException; a file that is gone fails as opening it would.
    foundation::IAsyncOperation<std::shared_ptr<IRandomAccessStream>> OpenReadAsync() const;

    struct Token;
    RandomAccessStreamReference(Token const&, std::shared_ptr<StorageFile> file, std::shared_ptr<foundation::Uri> uri);

private:
    std::shared_ptr<StorageFile> const _file;
    std::shared_ptr<foundation::Uri> const _uri;
};

} // namespace platform::storage
