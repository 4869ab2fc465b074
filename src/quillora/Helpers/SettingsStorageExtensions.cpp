#include "SettingsStorageExtensions.h"

#include "ResourceExtensions.h"

#include <platform/foundation/Exceptions.h>
#include <platform/storage/Streams.h>

#include <limits>
#include <utility>

namespace Quillora::Helpers {

namespace foundation = platform::foundation;
namespace storage = platform::storage;

namespace {

// Releases the reader, then the stream, on every path out of a read. On the
// success path Release() runs in the open, so a failing close is reported;
// on a failure the first error is the one that reaches the caller.
class StreamRelease {
public:
    explicit StreamRelease(std::shared_ptr<storage::IRandomAccessStream> stream)
        : _stream(std::move(stream))
    {
    }
    StreamRelease(StreamRelease const&) = delete;
    StreamRelease& operator=(StreamRelease const&) = delete;
    ~StreamRelease()
    {
        try {
            Release();
        } catch (...) {
        }
    }

    void Reader(std::shared_ptr<storage::DataReader> reader) { _reader = std::move(reader); }
    void Release()
    {
        auto const reader = std::exchange(_reader, nullptr);
        auto const stream = std::exchange(_stream, nullptr);
        if (reader)
            reader->Close();
        if (stream)
            stream->Close();
    }

private:
    std::shared_ptr<storage::IRandomAccessStream> _stream;
    std::shared_ptr<storage::DataReader> _reader;
};

} // namespace

bool SettingsStorageExtensions::IsRoamingStorageAvailable(std::shared_ptr<storage::ApplicationData> const& appData)
{
    return appData->RoamingStorageQuota() == 0;
}

void SettingsStorageExtensions::SaveString(
    std::shared_ptr<storage::ApplicationDataContainer> const& settings, std::string const& key, std::string value)
{
    settings->Values()->Insert(key, foundation::Box(std::move(value)));
}

foundation::IAsyncOperation<std::shared_ptr<storage::StorageFile>> SettingsStorageExtensions::SaveFileAsync(
    std::shared_ptr<storage::StorageFolder> folder, std::optional<std::vector<std::uint8_t>> content,
    std::optional<std::string> fileName, storage::CreationCollisionOption options)
{
    // Thrown inside the coroutine, so the caller meets them when it awaits.
    if (!content)
        throw foundation::ArgumentNullException("content");
    if (!fileName || fileName->empty())
        throw foundation::ArgumentException(
            ResourceExtensions::GetLocalized("ExceptionSettingsStorageExtensionsFileNameIsNullOrEmpty"), "fileName");
    std::shared_ptr<storage::StorageFile> file = co_await folder->CreateFileAsync(*fileName, options);
    co_await storage::FileIO::WriteBytesAsync(file, std::move(*content));
    co_return file;
}

foundation::IAsyncOperation<std::optional<std::vector<std::uint8_t>>> SettingsStorageExtensions::ReadFileAsync(
    std::shared_ptr<storage::StorageFolder> folder, std::string fileName)
{
    std::shared_ptr<storage::IStorageItem> item = co_await folder->TryGetItemAsync(fileName);
    if (item && item->IsOfType(storage::StorageItemTypes::File)) {
        std::shared_ptr<storage::StorageFile> file = co_await folder->GetFileAsync(fileName);
        std::optional<std::vector<std::uint8_t>> bytes = co_await ReadBytesAsync(std::move(file));
        co_return bytes;
    }
    co_return std::nullopt;
}

foundation::IAsyncOperation<std::optional<std::vector<std::uint8_t>>> SettingsStorageExtensions::ReadBytesAsync(
    std::shared_ptr<storage::StorageFile> file)
{
    if (!file) {
        co_return std::nullopt;
    }
    std::shared_ptr<storage::IRandomAccessStream> stream = co_await file->OpenReadAsync();
    StreamRelease release(stream);
    auto const reader = std::make_shared<storage::DataReader>(stream->GetInputStreamAt(0));
    release.Reader(reader);
    std::uint64_t const size = stream->Size();
    // The count is the size cut to 32 bits; a size too large for an array
    // fails only after the load, when the array is made.
    co_await reader->LoadAsync(static_cast<std::uint32_t>(size));
    if (size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw foundation::OverflowException("Arithmetic operation resulted in an overflow.");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    reader->ReadBytes(bytes);
    release.Release();
    co_return std::move(bytes);
}

std::string SettingsStorageExtensions::GetFileName(std::string const& name)
{
    return name + std::string(FileExtension);
}

} // namespace Quillora::Helpers
