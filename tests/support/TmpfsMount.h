#pragma once

#include <filesystem>
#include <string>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

// A tmpfs mounted at a new folder for the scope and unmounted however the
// test ends. Mounting needs root (chmod alone stops nobody who is root, so
// these are the faults that hold for root too); Error() says why it failed.
class TmpfsMount {
public:
    TmpfsMount(std::filesystem::path folder, std::string options)
        : _folder(std::move(folder))
        , _options(std::move(options))
    {
        std::filesystem::create_directories(_folder);
        if (::geteuid() != 0)
            _error = "not running as root";
        else if (::mount("tmpfs", _folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, _options.c_str()) != 0)
            _error = std::strerror(errno);
        else
            _mounted = true;
    }
    TmpfsMount(TmpfsMount const&) = delete;
    TmpfsMount& operator=(TmpfsMount const&) = delete;
    ~TmpfsMount()
    {
        if (_mounted)
            ::umount2(_folder.c_str(), MNT_DETACH);
    }

    bool Mounted() const { return _mounted; }
    std::string const& Error() const { return _error; }
    std::filesystem::path const& Folder() const { return _folder; }
    // False (with errno) when the system refuses.
    bool RemountReadOnly()
    {
        return ::mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, _options.c_str())
            == 0;
    }

private:
    std::filesystem::path _folder;
    std::string _options;
    bool _mounted = false;
    std::string _error;
};

} // namespace testsupport
