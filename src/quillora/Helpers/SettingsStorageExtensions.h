#pragma once

#include "Json.h"

#include <platform/foundation/Async.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/storage/ApplicationData.h>
#include <platform/storage/FileIO.h>
#include <platform/storage/StorageFile.h>
#include <platform/storage/StorageFolder.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Quillora::Helpers {

// Typed values stored as JSON text (see Json), in a settings container (one
// boxed text per key) or in a folder (a file named after the key with ".json"
// added), and raw byte files. Nothing is kept between calls and no error is
// caught: every failure ends the operation and reaches whoever awaits it.
// Steps after a wait resume on the dispatcher current at the call (none on a
// pool thread).
class SettingsStorageExtensions {
public:
    // True exactly when the roaming quota is 0.
    static bool IsRoamingStorageAvailable(std::shared_ptr<platform::storage::ApplicationData> const& appData);

    // Converts first, then writes the whole text atomically to "<name>.json",
    // so a failed conversion or write leaves an earlier file as it was.
    template<class T>
    static platform::foundation::IAsyncAction SaveAsync(
        std::shared_ptr<platform::storage::StorageFolder> folder, std::string name, T content)
    {
        std::string const fileName = GetFileName(name);
        platform::foundation::IAsyncOperation<std::string> conversion = Json::StringifyAsync(std::move(content));
        std::string text = co_await conversion;
        // OpenIfExists keeps the old content until the atomic write replaces it.
        std::shared_ptr<platform::storage::StorageFile> file
            = co_await folder->CreateFileAsync(fileName, platform::storage::CreationCollisionOption::OpenIfExists);
        co_await platform::storage::FileIO::WriteTextAsync(std::move(file), std::move(text));
    }

    // The value in "<name>.json", or T's default value when no file of that
    // name exists (a folder of that name, or a path that cannot be examined,
    // counts as none); nothing is opened then.
    template<class T>
    static platform::foundation::IAsyncOperation<T> ReadAsync(
        std::shared_ptr<platform::storage::StorageFolder> folder, std::string name)
    {
        std::string const fileName = GetFileName(name);
        std::error_code error;
        bool const exists = std::filesystem::is_regular_file(std::filesystem::path(folder->Path()) / fileName, error);
        if (!exists) {
            co_return T {};
        }
        std::shared_ptr<platform::storage::StorageFile> file = co_await folder->GetFileAsync(fileName);
        std::string text = co_await platform::storage::FileIO::ReadTextAsync(std::move(file));
        platform::foundation::IAsyncOperation<T> conversion = Json::ToObjectAsync<T>(std::move(text));
        T result = co_await conversion;
        co_return result;
    }

    // Nothing is stored when the conversion fails.
    template<class T>
    static platform::foundation::IAsyncAction SaveAsync(
        std::shared_ptr<platform::storage::ApplicationDataContainer> settings, std::string key, T value)
    {
        platform::foundation::IAsyncOperation<std::string> conversion = Json::StringifyAsync(std::move(value));
        std::string text = co_await conversion;
        SaveString(settings, key, std::move(text));
    }

    // Inserts or replaces the key's value with the boxed text, at once; no
    // conversion. A refusal by the container fails the call.
    static void SaveString(std::shared_ptr<platform::storage::ApplicationDataContainer> const& settings,
        std::string const& key, std::string value);

    // T's default value (absent, or 0 for an enumeration) when the key is
    // missing, so a missing key and a stored default read alike. A stored value
    // that is not a text is an InvalidCastException.
    template<class T>
    static platform::foundation::IAsyncOperation<T> ReadAsync(
        std::shared_ptr<platform::storage::ApplicationDataContainer> settings, std::string key)
    {
        platform::foundation::IInspectable const stored = settings->Values()->Lookup(key);
        if (!stored) {
            co_return T {};
        }
        std::string text = platform::foundation::Unbox<std::string>(stored);
        platform::foundation::IAsyncOperation<T> conversion = Json::ToObjectAsync<T>(std::move(text));
        T result = co_await conversion;
        co_return result;
    }

    // Writes the bytes as the whole content of `fileName` (no ".json" added).
    // The arguments are checked inside the operation, content first: absent
    // content is an ArgumentNullException for "content", an absent or empty
    // name an ArgumentException for "fileName".
    static platform::foundation::IAsyncOperation<std::shared_ptr<platform::storage::StorageFile>> SaveFileAsync(
        std::shared_ptr<platform::storage::StorageFolder> folder, std::optional<std::vector<std::uint8_t>> content,
        std::optional<std::string> fileName,
        platform::storage::CreationCollisionOption options = platform::storage::CreationCollisionOption::ReplaceExisting);

    // The bytes of the file `fileName`; absent when there is none or it is a folder.
    static platform::foundation::IAsyncOperation<std::optional<std::vector<std::uint8_t>>> ReadFileAsync(
        std::shared_ptr<platform::storage::StorageFolder> folder, std::string fileName);

    // The file's bytes, or absent for an absent file. A file of 2^31 bytes or
    // more is an OverflowException. The file is released before the operation
    // completes, also when it fails.
    static platform::foundation::IAsyncOperation<std::optional<std::vector<std::uint8_t>>> ReadBytesAsync(
        std::shared_ptr<platform::storage::StorageFile> file);

private:
    static constexpr std::string_view FileExtension = ".json";

    static std::string GetFileName(std::string const& name);
};

} // namespace Quillora::Helpers
