#pragma once

#include <string>
#include <utility>

namespace platform::storage::detail {

// Owns one POSIX file descriptor and closes it when destroyed. A close that
// must be checked (after writing) goes through Close().
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd)
        : _fd(fd)
    {
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : _fd(std::exchange(other._fd, -1))
    {
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }
    FileDescriptor(FileDescriptor const&) = delete;
    FileDescriptor& operator=(FileDescriptor const&) = delete;
    ~FileDescriptor() { Reset(); }

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes the descriptor; yields 0 or the errno of a failed close. The
    // descriptor is released either way (Linux never leaves it open).
    int Close();
    void Reset();

private:
    int _fd = -1;
};

// Throws the exception kind that fits the system error: FileNotFoundException
// for ENOENT, UnauthorizedAccessException for EACCES, EPERM and EROFS, else
// IOException. The message reads "<what> (<strerror>)" and names the path.
[[noreturn]] void ThrowSystemError(int error, std::string const& what, std::string const& path);

} // namespace platform::storage::detail
