#include "FileIO.h"

#include "FileDescriptor.h"

#include "../foundation/ThreadPool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::storage {

using foundation::ArgumentException;
using foundation::ArgumentNullException;
using foundation::FileNotFoundException;
using foundation::IAsyncAction;
using foundation::IAsyncOperation;
using foundation::InvalidDataException;
using foundation::IOException;
using foundation::ThreadPool;
using foundation::UnauthorizedAccessException;

namespace detail {

int FileDescriptor::Close()
{
    if (_fd < 0)
        return 0;
    return ::close(std::exchange(_fd, -1)) == 0 ? 0 : errno;
}

void FileDescriptor::Reset()
{
    if (_fd >= 0)
        ::close(std::exchange(_fd, -1));
}

void ThrowSystemError(int error, std::string const& what, std::string const& path)
{
    char buffer[256];
    auto const message = what + " (" + ::strerror_r(error, buffer, sizeof buffer) + ")";
    switch (error) {
    case ENOENT:
        throw FileNotFoundException(message, path, error);
    case EACCES:
    case EPERM:
    case EROFS:
        throw UnauthorizedAccessException(message, path, error);
    default:
        throw IOException(message, path, error);
    }
}

} // namespace detail

using detail::FileDescriptor;
using detail::ThrowSystemError;

namespace {

// Linux moves at most about 2 GiB per read or write call; stay well below.
constexpr std::size_t maxChunk = std::size_t(1) << 30;

constexpr std::uint64_t highBits = 0x8080808080808080ull;

std::uint64_t Load64(unsigned char const* p)
{
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The length of the well-formed sequence that starts with the non-ASCII byte
// at p, or 0 when it is ill-formed or cut short. The second byte's range
// excludes overlong forms (E0, F0), surrogates (ED) and code points above
// U+10FFFF (F4).
std::size_t SequenceLength(unsigned char const* p, std::size_t available)
{
    unsigned char const lead = p[0];
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (available < length || p[1] < low || p[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

[[noreturn]] void ThrowInvalidText(char const* encoding, char const* problem, std::size_t offset, std::string const& path)
{
    throw InvalidDataException(std::string("The file is not valid ") + encoding + " text (" + problem
            + " at byte offset " + std::to_string(offset) + ")",
        path);
}

void CheckUtf8(std::string_view bytes, std::size_t baseOffset, std::string const& path)
{
    auto const offset = fileio::FindInvalidUtf8(bytes);
    if (offset != std::string_view::npos)
        ThrowInvalidText("UTF-8", "invalid byte sequence", baseOffset + offset, path);
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// `units` follows the byte-order mark, which is `baseOffset` bytes long.
std::string DecodeUtf16(std::string_view units, bool bigEndian, std::size_t baseOffset, std::string const& path)
{
    char const* const encoding = bigEndian ? "UTF-16 BE" : "UTF-16 LE";
    auto const* data = reinterpret_cast<unsigned char const*>(units.data());
    auto const size = units.size();
    auto unitAt = [&](std::size_t i) -> char32_t {
        return bigEndian ? (char32_t(data[i]) << 8) | data[i + 1] : (char32_t(data[i + 1]) << 8) | data[i];
    };

    std::string out;
    out.reserve(size / 2 * 3);
    std::size_t const whole = size & ~std::size_t(1);
    for (std::size_t i = 0; i < whole; i += 2) {
        char32_t const unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t const next = i + 2 < whole ? unitAt(i + 2) : 0;
            if (next < 0xDC00 || next > 0xDFFF)
                ThrowInvalidText(encoding, "unpaired high surrogate", baseOffset + i, path);
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            ThrowInvalidText(encoding, "unpaired low surrogate", baseOffset + i, path);
        } else {
            AppendUtf8(out, unit);
        }
    }
    if (whole != size)
        ThrowInvalidText(encoding, "incomplete code unit", baseOffset + whole, path);
    return out;
}

enum class ByteOrderMark { None, Utf8, Utf16LE, Utf16BE };

ByteOrderMark DetectByteOrderMark(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return ByteOrderMark::Utf8;
    if (bytes.starts_with("\xFF\xFE"))
        return ByteOrderMark::Utf16LE;
    if (bytes.starts_with("\xFE\xFF"))
        return ByteOrderMark::Utf16BE;
    return ByteOrderMark::None;
}

// DecodeText for bytes the caller gives up, so UTF-8 (the usual case) is
// validated in place and handed back without a copy.
std::string DecodeOwned(std::string bytes, std::string const& path)
{
    switch (DetectByteOrderMark(bytes)) {
    case ByteOrderMark::None:
        CheckUtf8(bytes, 0, path);
        return bytes;
    case ByteOrderMark::Utf8:
        CheckUtf8(std::string_view(bytes).substr(3), 3, path);
        bytes.erase(0, 3);
        return bytes;
    case ByteOrderMark::Utf16LE:
        return DecodeUtf16(std::string_view(bytes).substr(2), false, 2, path);
    case ByteOrderMark::Utf16BE:
        return DecodeUtf16(std::string_view(bytes).substr(2), true, 2, path);
    }
    return bytes;
}

std::string DirectoryOf(std::string const& path)
{
    auto const slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ReadSymbolicLink(std::string const& link, std::string const& path)
{
    std::string target(256, '\0');
    for (;;) {
        auto const length = ::readlink(link.c_str(), target.data(), target.size());
        if (length < 0)
            ThrowSystemError(errno, "Could not read the symbolic link", path);
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Follows symbolic links at the end of the path to the file they name (which
// need not exist yet), so a write replaces that file and leaves the link.
std::string ResolveFinalTarget(std::string const& path)
{
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT)
                return current;
            ThrowSystemError(errno, "Could not examine the file", path);
        }
        if (!S_ISLNK(status.st_mode))
            return current;
        if (hops == 40)
            ThrowSystemError(ELOOP, "Could not follow the symbolic link", path);
        auto const target = ReadSymbolicLink(current, path);
        current = target.starts_with('/') ? target : DirectoryOf(current) + "/" + target;
    }
}

// The temporary file of one atomic write, in the target's folder. Removed
// when destroyed unless the write was committed by renaming it.
class TemporaryFile {
public:
    TemporaryFile(int folder, std::string const& targetName, mode_t mode, std::string const& path)
        : _folder(folder)
    {
        // ".<name>.XXXXXX.tmp" stays within NAME_MAX however long the name is.
        constexpr std::size_t maxNameLength = 255 - std::char_traits<char>::length("..XXXXXX.tmp");
        auto const base = "." + targetName.substr(0, maxNameLength) + ".";
        static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        thread_local std::mt19937_64 generator { std::random_device {}() };
        std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = base;
            for (int i = 0; i < 6; ++i)
                name.push_back(letters[pick(generator)]);
            name += ".tmp";
            int const fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                _name = std::move(name);
                _fd = FileDescriptor(fd);
                return;
            }
            if (errno != EEXIST && errno != EINTR)
                ThrowSystemError(errno, "Could not create a temporary file next to the file", path);
        }
        throw IOException("Could not find an unused temporary file name next to the file", path, EEXIST);
    }
    TemporaryFile(TemporaryFile const&) = delete;
    TemporaryFile& operator=(TemporaryFile const&) = delete;
    ~TemporaryFile()
    {
        if (_committed)
            return;
        _fd.Reset();
        ::unlinkat(_folder, _name.c_str(), 0);
    }

    FileDescriptor& Descriptor() { return _fd; }
    std::string const& Name() const { return _name; }
    void Commit() { _committed = true; }

private:
    int _folder;
    std::string _name;
    FileDescriptor _fd;
    bool _committed = false;
};

// Buffers this large ask for transparent huge pages before they are first
// touched: faulting in 4 KiB pages one by one costs more than copying the
// file out of the page cache. Only advice; ignored where the kernel says no.
constexpr std::size_t hugePageSize = std::size_t(2) << 20;
constexpr std::size_t hugeBufferSize = 4 * hugePageSize;

void AdviseHugePages(char* data, std::size_t size)
{
    auto const begin = (reinterpret_cast<std::uintptr_t>(data) + hugePageSize - 1) & ~(hugePageSize - 1);
    auto const end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(hugePageSize - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void WriteAll(int fd, std::span<char const> bytes, std::string const& path)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        auto const chunk = std::min(bytes.size() - written, maxChunk);
        auto const count = ::write(fd, bytes.data() + written, chunk);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError(errno, "Could not write the file", path);
        }
        // A short write is followed by another call, which reports the cause
        // (ENOSPC, EFBIG); a write that takes nothing would loop forever.
        if (count == 0)
            throw IOException("Could not write the file (the system took no bytes)", path, EIO);
        written += static_cast<std::size_t>(count);
    }
}

} // namespace

namespace fileio {

namespace {

// The first ill-formed byte among the sequences that start in [begin, end),
// or npos. A sequence that starts before `end` may run past it: it is read
// up to the end of the data.
std::size_t FindInvalidUtf8In(unsigned char const* data, std::size_t size, std::size_t begin, std::size_t end)
{
    std::size_t i = begin;
    while (i < end) {
        // ASCII fast path: 32 bytes a step, then 8, while no high bit is set.
        while (i + 32 <= end
            && !((Load64(data + i) | Load64(data + i + 8) | Load64(data + i + 16) | Load64(data + i + 24)) & highBits))
            i += 32;
        while (i + 8 <= end && !(Load64(data + i) & highBits))
            i += 8;
        while (i < end && data[i] < 0x80)
            ++i;
        if (i >= end)
            break;
        auto const length = SequenceLength(data + i, size - i);
        if (length == 0)
            return i;
        i += length;
    }
    return std::string_view::npos;
}

// Below this a check takes a few milliseconds at most: one thread does it.
constexpr std::size_t parallelCheckFrom = std::size_t(8) << 20;
constexpr std::size_t bytesPerPart = std::size_t(4) << 20;
constexpr unsigned maxParts = 8;

} // namespace

std::size_t FindInvalidUtf8(std::string_view bytes)
{
    auto const* data = reinterpret_cast<unsigned char const*>(bytes.data());
    std::size_t const size = bytes.size();
    if (size < parallelCheckFrom)
        return FindInvalidUtf8In(data, size, 0, size);

    // A large text is checked in parts at once. Each part begins at a byte
    // that is no continuation byte, so a sequence never starts in one part
    // and goes on in the next: a walk through the whole text steps on every
    // part's first byte, and the lowest finding is the one a single walk
    // would report.
    auto const parts = static_cast<std::size_t>(
        std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, maxParts));
    auto const count = std::min(parts, size / bytesPerPart);
    std::vector<std::size_t> starts(count + 1, size);
    starts[0] = 0;
    for (std::size_t k = 1; k < count; ++k) {
        auto start = std::max(starts[k - 1], size / count * k);
        while (start < size && (data[start] & 0xC0) == 0x80)
            ++start;
        starts[k] = start;
    }
    std::vector<std::size_t> found(count, std::string_view::npos);
    auto const check = [&](std::size_t k) { found[k] = FindInvalidUtf8In(data, size, starts[k], starts[k + 1]); };
    {
        std::vector<std::jthread> workers;
        workers.reserve(count - 1);
        std::size_t started = 1;
        try {
            for (; started < count; ++started)
                workers.emplace_back(check, started);
        } catch (std::system_error const&) {
            // No thread to be had: this one checks the parts left over.
        }
        for (std::size_t k = started; k < count; ++k)
            check(k);
        check(0);
    }
    return *std::min_element(found.begin(), found.end());
}

std::string DecodeText(std::string_view bytes, std::string const& path)
{
    switch (DetectByteOrderMark(bytes)) {
    case ByteOrderMark::None:
        CheckUtf8(bytes, 0, path);
        return std::string(bytes);
    case ByteOrderMark::Utf8:
        CheckUtf8(bytes.substr(3), 3, path);
        return std::string(bytes.substr(3));
    case ByteOrderMark::Utf16LE:
        return DecodeUtf16(bytes.substr(2), false, 2, path);
    case ByteOrderMark::Utf16BE:
        return DecodeUtf16(bytes.substr(2), true, 2, path);
    }
    return std::string(bytes);
}

std::string ReadText(std::string const& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen())
        ThrowSystemError(errno, "Could not open the file", path);
    struct stat status;
    if (::fstat(fd.Get(), &status) != 0)
        ThrowSystemError(errno, "Could not read the file", path);
    if (S_ISDIR(status.st_mode))
        throw IOException("Could not read the file (it is a folder)", path, EISDIR);
    ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    // One read of the size fstat gives, then a probe for the end: the file may
    // have grown since, or be one (in /proc) whose size says nothing.
    std::string bytes;
    auto const expected = S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
    if (expected >= hugeBufferSize) {
        bytes.reserve(expected);
        AdviseHugePages(bytes.data(), expected);
    }
    bytes.resize(expected);
    std::size_t length = 0;
    for (;;) {
        if (length < bytes.size()) {
            auto const count = ::read(fd.Get(), bytes.data() + length, std::min(bytes.size() - length, maxChunk));
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                ThrowSystemError(errno, "Could not read the file", path);
            }
            if (count == 0)
                break;
            length += static_cast<std::size_t>(count);
            continue;
        }
        char probe[16384];
        auto const count = ::read(fd.Get(), probe, sizeof probe);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError(errno, "Could not read the file", path);
        }
        if (count == 0)
            break;
        bytes.resize(std::max(length * 2, length + static_cast<std::size_t>(count) + sizeof probe));
        std::memcpy(bytes.data() + length, probe, static_cast<std::size_t>(count));
        length += static_cast<std::size_t>(count);
    }
    bytes.resize(length);
    fd.Reset();
    return DecodeOwned(std::move(bytes), path);
}

// The order matters: the data reaches the disk (fsync) before the rename makes
// it the file, and the folder is synced after, so a crash leaves the old file
// or the new one, never a mix. Until the rename nothing of the target changes;
// every failure before it removes the temporary file. A failure to sync the
// folder after the rename is still reported, though the file holds the new bytes.
void WriteAtomically(std::string const& path, std::span<char const> bytes)
{
    if (path.empty())
        throw ArgumentException("The path of the file to write is empty.", "path");
    auto const target = ResolveFinalTarget(path);
    auto const folderPath = DirectoryOf(target);
    auto const name = target.substr(target.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..")
        throw ArgumentException("The path does not name a file: " + path, "path");

    // A folder that may be written but not read still takes the write; only
    // its sync is left out.
    bool canSyncFolder = true;
    FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen() && errno == EACCES) {
        canSyncFolder = false;
        folder = FileDescriptor(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!folder.IsOpen())
        ThrowSystemError(errno, "Could not open the folder of the file", path);

    struct stat status;
    bool exists = true;
    if (::fstatat(folder.Get(), name.c_str(), &status, 0) != 0) {
        if (errno != ENOENT)
            ThrowSystemError(errno, "Could not examine the file", path);
        exists = false;
    }
    if (exists) {
        if (S_ISDIR(status.st_mode))
            throw IOException("Could not write the file (it is a folder)", path, EISDIR);
        if (!S_ISREG(status.st_mode))
            throw IOException("Could not write the file (it is not a regular file)", path, EINVAL);
        // Replacing by rename needs only the folder's permission; a file the
        // user may not write stays unwritten, as with a write in place.
        if (::faccessat(folder.Get(), name.c_str(), W_OK, AT_EACCESS) != 0)
            ThrowSystemError(errno, "Could not write the file", path);
    }

    // A new file gets 0666 less the umask from open itself. For an existing
    // one the temporary file starts private and takes the old mode (and, where
    // allowed, owner) before any byte is written.
    TemporaryFile temporary(folder.Get(), name, exists ? 0600 : 0666, path);
    int const fd = temporary.Descriptor().Get();
    if (exists) {
        if ((status.st_uid != ::geteuid() || status.st_gid != ::getegid())
            && ::fchown(fd, status.st_uid, status.st_gid) != 0) {
            // Only root (or a member of the group) may keep the owner: go on.
        }
        if (::fchmod(fd, status.st_mode & 07777) != 0)
            ThrowSystemError(errno, "Could not set the mode of the file", path);
    }
    WriteAll(fd, bytes, path);
    if (::fsync(fd) != 0)
        ThrowSystemError(errno, "Could not flush the file to disk", path);
    if (int const error = temporary.Descriptor().Close())
        ThrowSystemError(error, "Could not write the file", path);
    if (::renameat(folder.Get(), temporary.Name().c_str(), folder.Get(), name.c_str()) != 0)
        ThrowSystemError(errno, "Could not replace the file", path);
    temporary.Commit();

    // EINVAL: the file system cannot sync a folder; nothing more can be done.
    if (canSyncFolder && ::fsync(folder.Get()) != 0 && errno != EINVAL)
        ThrowSystemError(errno, "The file was written, but its folder could not be flushed to disk", path);
}

} // namespace fileio

IAsyncOperation<std::string> FileIO::ReadTextAsync(std::shared_ptr<StorageFile> file)
{
    if (!file)
        throw ArgumentNullException("file");
    auto path = file->Path();
    // g++ 12 mishandles a lambda made inside a co_await expression: the work
    // is started in a statement of its own.
    auto work = ThreadPool::RunAsync([path] { return fileio::ReadText(path); });
    std::string text = co_await work;
    co_return std::move(text);
}

IAsyncAction FileIO::WriteTextAsync(std::shared_ptr<StorageFile> file, std::string contents)
{
    if (!file)
        throw ArgumentNullException("file");
    auto path = file->Path();
    auto work = ThreadPool::RunAsync([path, contents = std::move(contents)] { fileio::WriteAtomically(path, contents); });
    co_await work;
}

IAsyncAction FileIO::WriteBytesAsync(std::shared_ptr<StorageFile> file, std::vector<std::uint8_t> buffer)
{
    if (!file)
        throw ArgumentNullException("file");
    auto path = file->Path();
    auto work = ThreadPool::RunAsync([path, buffer = std::move(buffer)] {
        fileio::WriteAtomically(path, std::span(reinterpret_cast<char const*>(buffer.data()), buffer.size()));
    });
    co_await work;
}

} // namespace platform::storage
