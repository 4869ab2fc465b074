/*
 * Looks up and creates files and folders on disk with blocking POSIX calls that run on the thread
 * pool. A coroutine checks its argument, copies the strings it needs into a lambda, awaits the
 * pool work and hands back a StorageFile or StorageFolder that holds just a path. Creation relies
 * on calls that fail when the name is taken, and ItemTypeAt is consulted to tell what is there.
 * Nothing is cached or locked between calls, so a result describes the disk at the moment of the
 * look, and other processes may change it right after.
 */
#include "StorageFolder.h"

#include "FileDescriptor.h"
#include "FileIO.h"

#include "../foundation/ThreadPool.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::storage {

using foundation::ArgumentException;
using foundation::FileNotFoundException;
using foundation::IAsyncOperation;
using foundation::IOException;
using foundation::ThreadPool;
using detail::ThrowSystemError;

namespace {

// Everything below runs on the thread pool. The coroutines further down start
// their pool work in a statement of its own, never inside the co_await
// expression: g++ 12 mishandles a lambda made there.

std::string Join(std::string const& folder, std::string const& name)
{
    // The root already ends in its separator, so "/" and "a" give "/a" rather than "//a". Other
    // folders rely on the StorageFolder constructor having cut trailing slashes.
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// "name (2).ext" for the second try, keeping the extension last.
std::string Numbered(std::string const& name, int number, bool keepExtension)
{
    // The first try is the name as asked for, so numbering starts to show at 2.
    if (number == 1)
        return name;
    // With keepExtension, "notes.txt" and 2 give start 5 and so "notes (2).txt". Folders pass
    // false because a dot in their name starts no extension: "v1.2" becomes "v1.2 (2)". A file
    // such as ".bashrc" has no extension start and also gets the number at the end.
    auto const start = keepExtension ? StorageFile::ExtensionStart(name) : std::string::npos;
    auto const suffix = " (" + std::to_string(number) + ")";
    if (start == std::string::npos)
        return name + suffix;
    return name.substr(0, start) + suffix + name.substr(start);
}

// Bounds the search for a free name, so a crowded folder ends in an error instead of an endless
// loop. The last name tried carries "(10000)".
constexpr int maxUniqueNameTries = 10000;

// True when this call made the file; false when an item of that name exists.
bool CreateNewFile(std::string const& path)
{
    // O_EXCL makes the test for an existing name and the creation one step, so of two racing
    // creators just one gets true. It also refuses a symbolic link at the path, even a dangling
    // one. The process umask narrows the 0666 mode.
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // A taken name is an ordinary answer that callers act on; other failures, such as a missing
    // parent folder or denied access, are thrown.
    if (errno != EEXIST)
        ThrowSystemError(errno, "Could not create the file", path);
    return false;
}

// The folder twin of CreateNewFile: mkdir likewise tests and creates in one step and reports
// EEXIST for an entry of whatever kind at the path.
bool CreateNewFolder(std::string const& path)
{
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    if (errno != EEXIST)
        ThrowSystemError(errno, "Could not create the folder", path);
    return false;
}

// The kind of item at the path (symbolic links followed), or None when there
// is none.
StorageItemTypes ItemTypeAt(std::string const& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist below it;
        // that counts as absent just like ENOENT. Errors such as denied access say nothing about
        // existence and are thrown, so None is never a guess.
        if (errno == ENOENT || errno == ENOTDIR)
            return StorageItemTypes::None;
        ThrowSystemError(errno, "Could not examine the item", path);
    }
    // What is not a directory counts as a file, devices and sockets included.
    return S_ISDIR(status.st_mode) ? StorageItemTypes::Folder : StorageItemTypes::File;
}

// Runs on a pool thread with a name that CheckName has already accepted. The returned object
// carries the path really created, which under GenerateUniqueName may differ from the one asked
// for.
std::shared_ptr<StorageFile> CreateFileIn(std::string const& folder, std::string const& name, CreationCollisionOption options)
{
    auto const path = Join(folder, name);
    switch (options) {
    case CreationCollisionOption::ReplaceExisting:
        // An empty atomic write: an existing file keeps its mode and links.
        fileio::WriteAtomically(path, {});
        return std::make_shared<StorageFile>(path);
    case CreationCollisionOption::FailIfExists:
        if (!CreateNewFile(path))
            throw IOException("Could not create the file (an item of that name exists)", path, EEXIST);
        return std::make_shared<StorageFile>(path);
    case CreationCollisionOption::OpenIfExists:
        // Looks again when another creator won the race; a name that neither
        // stat nor open can take (a dangling link) ends the loop.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // If stat sees nothing but CreateNewFile then finds the name taken, the next round
            // sees the winner's file and yields it. For a dangling link stat reports nothing and
            // O_EXCL refuses in each of the three rounds, so the error below is thrown.
            auto const type = ItemTypeAt(path);
            if (type == StorageItemTypes::Folder)
                throw IOException("Could not create the file (a folder of that name exists)", path, EISDIR);
            if (type == StorageItemTypes::File || CreateNewFile(path))
                return std::make_shared<StorageFile>(path);
        }
        throw IOException("Could not create the file (an item of that name exists)", path, EEXIST);
    case CreationCollisionOption::GenerateUniqueName:
        for (int number = 1; number <= maxUniqueNameTries; ++number) {
            auto const candidate = Join(folder, Numbered(name, number, true));
            // Creating is itself the test for a free name. A separate existence check would let
            // another process take the name between the check and the creation.
            if (CreateNewFile(candidate))
                return std::make_shared<StorageFile>(candidate);
        }
        throw IOException("Could not find an unused name for the file", path, EEXIST);
    }
    // Reached just by a value outside the four enumerators, such as one cast from an integer.
    throw ArgumentException("Unknown creation collision option.", "options");
}

std::shared_ptr<StorageFolder> CreateFolderIn(std::string const& folder, std::string const& name, CreationCollisionOption options)
{
    auto const path = Join(folder, name);
    switch (options) {
    case CreationCollisionOption::FailIfExists:
        if (!CreateNewFolder(path))
            throw IOException("Could not create the folder (an item of that name exists)", path, EEXIST);
        return std::make_shared<StorageFolder>(path);
    case CreationCollisionOption::OpenIfExists:
    case CreationCollisionOption::ReplaceExisting:
        // Creation comes first and the look at the existing item second, so both options share the
        // case of a free name and need no prior existence check.
        if (CreateNewFolder(path))
            return std::make_shared<StorageFolder>(path);
        // ItemTypeAt follows links, so a link to a folder passes as a folder here.
        if (ItemTypeAt(path) != StorageItemTypes::Folder)
            throw IOException("Could not create the folder (a file of that name exists)", path, EEXIST);
        if (options == CreationCollisionOption::ReplaceExisting) {
            // The old folder goes with everything in it, as the option says.
            std::error_code error;
            // The error_code overload keeps filesystem exceptions out, so a failure is reported
            // through ThrowSystemError like the others. A symbolic link is removed itself and its
            // target is left alone. Removal is not one step: after a failure part of the contents
            // may already be gone.
            std::filesystem::remove_all(path, error);
            if (error)
                ThrowSystemError(error.value(), "Could not remove the folder to replace it", path);
            // The name is free for a moment after the removal. If another process takes it then,
            // that is an error and not a second removal.
            if (!CreateNewFolder(path))
                throw IOException("Could not create the folder (an item of that name exists)", path, EEXIST);
        }
        return std::make_shared<StorageFolder>(path);
    case CreationCollisionOption::GenerateUniqueName:
        for (int number = 1; number <= maxUniqueNameTries; ++number) {
            auto const candidate = Join(folder, Numbered(name, number, false));
            if (CreateNewFolder(candidate))
                return std::make_shared<StorageFolder>(candidate);
        }
        throw IOException("Could not find an unused name for the folder", path, EEXIST);
    }
    throw ArgumentException("Unknown creation collision option.", "options");
}

} // namespace

// Cuts trailing slashes so that Join adds exactly one and Name finds the last component:
// "/data/a//" is kept as "/data/a". The size test keeps one character, so "/" and "///" both end
// as "/".
StorageFolder::StorageFolder(std::string path)
    : _path(std::move(path))
{
    while (_path.size() > 1 && _path.ends_with('/'))
        _path.pop_back();
}

std::string StorageFolder::Name() const
{
    // The root has nothing after its slash and would otherwise get an empty name.
    if (_path == "/")
        return _path;
    auto const slash = _path.rfind('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

// Keeps the joined path inside the folder: a slash or ".." could lead elsewhere, and "." or an
// empty name would mean the folder itself. A NUL would cut the path short at c_str(), so the
// system would act on a different name than the one checked.
void StorageFolder::CheckName(std::string const& name, char const* parameterName)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos
        || name.find('\0') != std::string::npos)
        throw ArgumentException("The name must name an item of the folder itself: not empty, not \".\" or \"..\", "
                                "without '/' or NUL.",
            parameterName);
}

IAsyncOperation<std::shared_ptr<StorageFolder>> StorageFolder::GetFolderFromPathAsync(std::string path)
{
    if (path.empty())
        throw ArgumentException("The path is empty.", "path");
    // A relative path is resolved against the current directory before the pool work is queued, so
    // a later change of directory cannot alter which folder is meant.
    auto absolute = path.starts_with('/') ? path : std::filesystem::absolute(path).string();
    auto work = ThreadPool::RunAsync([absolute] {
        auto const type = ItemTypeAt(absolute);
        if (type == StorageItemTypes::None)
            throw FileNotFoundException("The folder does not exist", absolute, ENOENT);
        if (type != StorageItemTypes::Folder)
            throw ArgumentException("The path names a file, not a folder: " + absolute, "path");
        return std::make_shared<StorageFolder>(absolute);
    });
    std::shared_ptr<StorageFolder> folder = co_await work;
    co_return std::move(folder);
}

// The work captures copies of the path, name and option rather than this, so the pool thread never
// touches the StorageFolder.
IAsyncOperation<std::shared_ptr<StorageFile>> StorageFolder::CreateFileAsync(std::string name, CreationCollisionOption options)
{
    CheckName(name, "name");
    auto folder = _path;
    auto work = ThreadPool::RunAsync([folder, name, options] { return CreateFileIn(folder, name, options); });
    std::shared_ptr<StorageFile> file = co_await work;
    co_return std::move(file);
}

IAsyncOperation<std::shared_ptr<StorageFolder>> StorageFolder::CreateFolderAsync(std::string name, CreationCollisionOption options)
{
    CheckName(name, "name");
    auto folder = _path;
    auto work = ThreadPool::RunAsync([folder, name, options] { return CreateFolderIn(folder, name, options); });
    std::shared_ptr<StorageFolder> created = co_await work;
    co_return std::move(created);
}

// Checks existence and kind without opening the file, so a later open can still fail if the file
// is removed in between.
IAsyncOperation<std::shared_ptr<StorageFile>> StorageFolder::GetFileAsync(std::string name)
{
    CheckName(name, "name");
    auto path = Join(_path, name);
    auto work = ThreadPool::RunAsync([path] {
        auto const type = ItemTypeAt(path);
        if (type == StorageItemTypes::None)
            throw FileNotFoundException("The file does not exist", path, ENOENT);
        if (type == StorageItemTypes::Folder)
            throw ArgumentException("The name names a folder, not a file: " + path, "name");
        return std::make_shared<StorageFile>(path);
    });
    std::shared_ptr<StorageFile> file = co_await work;
    co_return std::move(file);
}

IAsyncOperation<std::shared_ptr<IStorageItem>> StorageFolder::TryGetItemAsync(std::string name)
{
    CheckName(name, "name");
    auto path = Join(_path, name);
    // The return type is spelled out because the branches yield pointers to different classes,
    // which a lambda could not deduce.
    auto work = ThreadPool::RunAsync([path]() -> std::shared_ptr<IStorageItem> {
        switch (ItemTypeAt(path)) {
        case StorageItemTypes::File:
            return std::make_shared<StorageFile>(path);
        case StorageItemTypes::Folder:
            return std::make_shared<StorageFolder>(path);
        // Just a missing item becomes null; a stat failure of another kind leaves ItemTypeAt as an
        // exception.
        case StorageItemTypes::None:
            break;
        }
        return nullptr;
    });
    std::shared_ptr<IStorageItem> item = co_await work;
    co_return std::move(item);
}

} // namespace platform::storage
