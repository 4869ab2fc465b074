/*
 * Reads files in two layers and buffers the bytes for callers. OpenFileStream opens a descriptor
 * and wraps it in a random-access stream, which makes input streams that own a duplicate
 * descriptor and a position. DataReader pulls blocks from such a stream with LoadAsync and hands
 * them out from memory with ReadBytes, so bytes must be loaded before they can be read. Closing
 * one stream leaves the others usable, since each owns its descriptor.
 */
#include "Streams.h"

#include "FileDescriptor.h"

#include "../foundation/ThreadPool.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::storage {

using detail::FileDescriptor;
using detail::ThrowSystemError;
using foundation::ArgumentNullException;
using foundation::ArgumentOutOfRangeException;
using foundation::IAsyncOperation;
using foundation::InvalidOperationException;
using foundation::IOException;
using foundation::ThreadPool;

namespace {

// Reads with pread from its own descriptor (a duplicate), so it outlives the
// random-access stream it came from and never shares a file position. Reads
// run on the thread pool; the mutex keeps Close from releasing the descriptor
// under a read in progress.
class FileInputStream final : public IInputStream {
public:
    PLATFORM_OBJECT_TYPE("Platform.Storage.FileInputStream", IInputStream)

    FileInputStream(FileDescriptor fd, std::uint64_t position, std::string path)
        : _fd(std::move(fd))
        , _position(position)
        , _path(std::move(path))
    {
    }

    // The lambda holds self, so the stream outlives a read that its caller has stopped waiting
    // for. Overlapping reads take turns on the mutex and get consecutive ranges, in the order in
    // which they obtain the lock.
    IAsyncOperation<std::vector<std::uint8_t>> ReadAsync(std::uint32_t count) override
    {
        auto self = SharedFrom(this);
        auto work = ThreadPool::RunAsync([self, count] { return self->Read(count); });
        std::vector<std::uint8_t> bytes = co_await work;
        co_return std::move(bytes);
    }

    // Waits for a read in progress to finish, so it can block the caller. A read still queued at
    // that point finds the descriptor closed and throws.
    void Close() override
    {
        std::lock_guard lock(_mutex);
        _fd.Reset();
    }

private:
    std::vector<std::uint8_t> Read(std::uint32_t count)
    {
        std::lock_guard lock(_mutex);
        if (!_fd.IsOpen())
            throw InvalidOperationException("The stream is closed: " + _path);
        // Allocate what the file still holds rather than all that was asked for.
        std::size_t initial = count;
        struct stat status;
        // The size is just a hint for the first allocation, so a failing fstat is not an error and
        // leaves the full count in place.
        if (::fstat(_fd.Get(), &status) == 0 && S_ISREG(status.st_mode)) {
            auto const size = static_cast<std::uint64_t>(status.st_size);
            // The comparison guards the unsigned subtraction: at size 100 and position 150 it
            // gives 0 instead of wrapping to a huge number.
            initial = static_cast<std::size_t>(std::min<std::uint64_t>(count, size > _position ? size - _position : 0));
        }
        std::vector<std::uint8_t> bytes(initial);
        std::size_t length = 0;
        while (length < count) {
            // A full buffer below count does not prove the end of the file, which may have grown.
            // With 10 bytes left and a count of 100000, the first pass reads 10, the buffer then
            // grows to 16384, and the next pread returns 0 and ends the loop.
            if (length == bytes.size())
                bytes.resize(std::min<std::size_t>(count, std::max<std::size_t>(bytes.size() * 2, 16384)));
            auto const read = ::pread(_fd.Get(), bytes.data() + length, bytes.size() - length,
                static_cast<off_t>(_position + length));
            if (read < 0) {
                // A signal interrupted the call before it read anything, so the same range is
                // tried again.
                if (errno == EINTR)
                    continue;
                ThrowSystemError(errno, "Could not read the file", _path);
            }
            if (read == 0)
                break;
            length += static_cast<std::size_t>(read);
        }
        bytes.resize(length);
        // Advances after the loop has succeeded. An error thrown above leaves the position alone,
        // and the next read starts at the same byte.
        _position += length;
        return bytes;
    }

    // Guards _fd and _position, which pool threads and Close both use.
    std::mutex _mutex;
    FileDescriptor _fd;
    std::uint64_t _position;
    std::string _path;
};

// Never reads by itself: it keeps the descriptor from which input streams are duplicated, and the
// mutex keeps Close from releasing it during a duplication.
class FileRandomAccessStream final : public IRandomAccessStream {
public:
    PLATFORM_OBJECT_TYPE("Platform.Storage.FileRandomAccessStream", IRandomAccessStream)

    FileRandomAccessStream(FileDescriptor fd, std::uint64_t size, std::string path)
        : _fd(std::move(fd))
        , _size(size)
        , _path(std::move(path))
    {
    }

    // Needs no lock because the size is set once at construction; it stays available after Close.
    std::uint64_t Size() const override { return _size; }

    std::shared_ptr<IInputStream> GetInputStreamAt(std::uint64_t position) override
    {
        std::lock_guard lock(_mutex);
        if (!_fd.IsOpen())
            throw InvalidOperationException("The stream is closed: " + _path);
        // The duplicate lets the input stream live on after this stream is closed. The fcntl
        // command sets close-on-exec in the same step, leaving no moment at which a child process
        // could inherit the descriptor.
        FileDescriptor duplicate(::fcntl(_fd.Get(), F_DUPFD_CLOEXEC, 0));
        if (!duplicate.IsOpen())
            ThrowSystemError(errno, "Could not open the file for reading", _path);
        return std::make_shared<FileInputStream>(std::move(duplicate), position, _path);
    }

    void Close() override
    {
        std::lock_guard lock(_mutex);
        _fd.Reset();
    }

private:
    std::mutex _mutex;
    FileDescriptor _fd;
    std::uint64_t _size;
    std::string _path;
};

} // namespace

namespace detail {

std::shared_ptr<IRandomAccessStream> OpenFileStream(std::string const& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen())
        ThrowSystemError(errno, "Could not open the file", path);
    struct stat status;
    // Asks the open descriptor and not the path, so kind and size belong to the file that was
    // opened even if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &status) != 0)
        ThrowSystemError(errno, "Could not open the file", path);
    // Opening a directory read-only succeeds, so folders must be turned away here.
    if (S_ISDIR(status.st_mode))
        throw IOException("Could not open the file (it is a folder)", path, EISDIR);
    return std::make_shared<FileRandomAccessStream>(std::move(fd), static_cast<std::uint64_t>(status.st_size), path);
}

} // namespace detail

DataReader::DataReader(std::shared_ptr<IInputStream> inputStream)
    : _stream(std::move(inputStream))
{
    // Tests the member because the parameter has already been moved from.
    if (!_stream)
        throw ArgumentNullException("inputStream");
}

DataReader::~DataReader() = default;

IAsyncOperation<std::uint32_t> DataReader::LoadAsync(std::uint32_t count)
{
    // A reader owned by a shared_ptr stays alive until the load is done.
    auto const self = weak_from_this().lock();
    if (!_stream)
        throw InvalidOperationException("The reader is closed.");
    // The local copy keeps the stream object alive across the suspension, even if Close resets
    // _stream meanwhile.
    auto const stream = _stream;
    std::vector<std::uint8_t> loaded = co_await stream->ReadAsync(count);
    // The buffer is touched after the await, so a failed read leaves it unchanged and bytes
    // consumed during the wait are counted. With 10 bytes held, 4 of them consumed, loading 5
    // drops the 4 and leaves 11 unread.
    _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(_consumed));
    _consumed = 0;
    _buffer.insert(_buffer.end(), loaded.begin(), loaded.end());
    // Counts the newly loaded bytes, not the unread total; 0 for a nonzero count means the end of
    // the file.
    co_return static_cast<std::uint32_t>(loaded.size());
}

std::uint32_t DataReader::UnconsumedBufferLength() const
{
    return static_cast<std::uint32_t>(_buffer.size() - _consumed);
}

void DataReader::ReadBytes(std::span<std::uint8_t> value)
{
    auto const available = _buffer.size() - _consumed;
    // Checked before copying, so a refused call leaves both the span and _consumed untouched.
    if (value.size() > available)
        throw ArgumentOutOfRangeException("The reader holds " + std::to_string(available) + " unread bytes, fewer than the "
                + std::to_string(value.size()) + " asked for.",
            "value");
    std::copy_n(_buffer.begin() + static_cast<std::ptrdiff_t>(_consumed), value.size(), value.begin());
    _consumed += value.size();
}

// Bytes already loaded stay readable; just further loads are refused. A second call does nothing.
void DataReader::Close()
{
    if (_stream) {
        _stream->Close();
        _stream.reset();
    }
}

} // namespace platform::storage
