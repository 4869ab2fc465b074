/*
 * Holds a file or an address and turns it into a readable stream on demand. Both factories refuse
 * null and fill one field, so opening can take a missing file to mean that the address is set. An
 * address is first looked up as a StorageFile; from there both kinds open the same way.
 */
#include "RandomAccessStreamReference.h"

#include "../foundation/Exceptions.h"

namespace platform::storage {

// Defined only here, so code elsewhere cannot call the constructor, which is public because
// make_shared needs it.
struct RandomAccessStreamReference::Token { };

RandomAccessStreamReference::RandomAccessStreamReference(
    Token const&, std::shared_ptr<StorageFile> file, std::shared_ptr<foundation::Uri> uri)
    : _file(std::move(file))
    , _uri(std::move(uri))
{
}

std::shared_ptr<RandomAccessStreamReference> RandomAccessStreamReference::CreateFromFile(std::shared_ptr<StorageFile> file)
{
    if (!file)
        throw foundation::ArgumentNullException("file");
    return std::make_shared<RandomAccessStreamReference>(Token {}, std::move(file), nullptr);
}

std::shared_ptr<RandomAccessStreamReference> RandomAccessStreamReference::CreateFromUri(std::shared_ptr<foundation::Uri> uri)
{
    if (!uri)
        throw foundation::ArgumentNullException("uri");
    return std::make_shared<RandomAccessStreamReference>(Token {}, nullptr, std::move(uri));
}

foundation::IAsyncOperation<std::shared_ptr<IRandomAccessStream>> RandomAccessStreamReference::OpenReadAsync() const
{
    auto file = _file;
    if (!file) {
        if (_uri->SchemeName() != "file")
            throw foundation::NotImplementedException("Only files and file: addresses can be opened: " + _uri->ToString());
        // The file found is not kept, so each call looks the path up again.
        auto lookup = StorageFile::GetFileFromPathAsync(_uri->Path());
        file = co_await lookup;
    }
    auto open = file->OpenReadAsync();
    co_return co_await open;
}

} // namespace platform::storage
