/*
 * Splits file names by searching the stored path as text, without touching the disk, and sends
 * lookups and opens to the thread pool. A lookup checks the path once and keeps no descriptor;
 * opening later goes by the path alone.
 */
#include "StorageFile.h"

#include "FileDescriptor.h"

#include "../foundation/ThreadPool.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace platform::storage {

using foundation::ArgumentException;
using foundation::IAsyncOperation;
using foundation::ThreadPool;

StorageFile::StorageFile(std::string path)
    : _path(std::move(path))
{
}

std::string StorageFile::Name() const
{
    auto const slash = _path.rfind('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

// Leading dots belong to the name and a final dot starts no extension: "archive.tar.gz" gives 11,
// while ".bashrc" (first 1, dot 0) and "notes." give npos.
std::size_t StorageFile::ExtensionStart(std::string_view name)
{
    auto const first = name.find_first_not_of('.');
    if (first == std::string_view::npos)
        return std::string_view::npos;
    auto const dot = name.rfind('.');
    if (dot == std::string_view::npos || dot < first || dot + 1 == name.size())
        return std::string_view::npos;
    return dot;
}

std::string StorageFile::DisplayName() const
{
    auto const name = Name();
    // Without an extension the count is npos, and substr then takes the whole name.
    return name.substr(0, ExtensionStart(name));
}

std::string StorageFile::FileType() const
{
    auto const name = Name();
    auto const start = ExtensionStart(name);
    return start == std::string::npos ? std::string() : name.substr(start);
}

IAsyncOperation<std::shared_ptr<StorageFile>> StorageFile::GetFileFromPathAsync(std::string path)
{
    if (path.empty())
        throw ArgumentException("The path is empty.", "path");
    // Made absolute before the work is queued, so a later change of the working directory cannot
    // redirect the lookup.
    auto absolute = path.starts_with('/') ? path : std::filesystem::absolute(path).string();
    auto work = ThreadPool::RunAsync([absolute] {
        struct stat status;
        // stat follows symbolic links: a link to a folder is refused below, and a dangling one
        // counts as missing.
        if (::stat(absolute.c_str(), &status) != 0) {
            // Saved first, since building the message strings may change errno.
            int const error = errno;
            detail::ThrowSystemError(error, error == ENOENT ? "The file does not exist" : "Could not examine the file", absolute);
        }
        if (S_ISDIR(status.st_mode))
            throw ArgumentException("The path names a folder, not a file: " + absolute, "path");
        return std::make_shared<StorageFile>(absolute);
    });
    std::shared_ptr<StorageFile> file = co_await work;
    co_return std::move(file);
}

IAsyncOperation<std::shared_ptr<IRandomAccessStream>> StorageFile::OpenReadAsync() const
{
    auto path = _path;
    auto work = ThreadPool::RunAsync([path] { return detail::OpenFileStream(path); });
    std::shared_ptr<IRandomAccessStream> stream = co_await work;
    co_return std::move(stream);
}

} // namespace platform::storage
