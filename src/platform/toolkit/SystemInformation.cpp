/*
 * Compares the running package's version with the one an earlier run stored, then stores the
 * current one. The constructor must read the record before writing it, since the write replaces
 * the old version. Current() shares one such look behind a mutex, and the static questions all go
 * through it, so they agree as long as the data root and package path stay the same.
 */
#include "SystemInformation.h"

#include "../foundation/Exceptions.h"
#include "../storage/ApplicationData.h"
#include "../storage/FileIO.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

namespace platform::toolkit {

using appmodel::PackageVersion;

namespace {

constexpr char RecordName[] = "SystemInformation.json";
constexpr char LastRunVersionKey[] = "LastRunVersion";

// ParseVersion reads this format back, so the two must change together; a record it cannot parse
// makes the next run look like a first run.
std::string ToText(PackageVersion const& version)
{
    return std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." + std::to_string(version.Build) + "."
        + std::to_string(version.Revision);
}

// "Major.Minor.Build.Revision", each 0 to 65535; anything else is absent.
std::optional<PackageVersion> ParseVersion(std::string_view text)
{
    // The 16-bit type sets the range: from_chars reports an error for 65536 instead of wrapping it
    // to 0.
    std::uint16_t parts[4] {};
    auto const* at = text.data();
    auto const* const end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != '.')
                return std::nullopt;
            ++at;
        }
        auto const [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc() || next == at)
            return std::nullopt;
        at = next;
    }
    // Text left over after the fourth number is refused: "1.2.3.4.5" stops here with ".5" unread.
    if (at != end)
        return std::nullopt;
    return PackageVersion { parts[0], parts[1], parts[2], parts[3] };
}

// The remembered version; a missing record is none, and so is one that is
// damaged (said on standard error, since it is rewritten at once).
std::optional<PackageVersion> ReadRecord(std::string const& path)
{
    // With an error code, exists() does not throw on a file system error; it returns false, and
    // the record counts as missing.
    std::error_code missing;
    if (!std::filesystem::exists(path, missing))
        return std::nullopt;
    try {
        auto const root = nlohmann::json::parse(storage::fileio::ReadText(path));
        if (root.is_object() && root.contains(LastRunVersionKey) && root[LastRunVersionKey].is_string()) {
            if (auto version = ParseVersion(root[LastRunVersionKey].get_ref<std::string const&>()))
                return version;
        }
        std::fprintf(stderr, "quillora: %s does not name a version; it is written anew\n", path.c_str());
    } catch (foundation::FileNotFoundException const&) {
        // Gone between the two looks: none.
    } catch (std::exception const& error) {
        std::fprintf(stderr, "quillora: %s could not be read (%s); it is written anew\n", path.c_str(), error.what());
    }
    return std::nullopt;
}

void WriteRecord(std::string const& root, std::string const& path, PackageVersion const& version)
{
    try {
        std::filesystem::create_directories(root);
        auto const text = nlohmann::json { { LastRunVersionKey, ToText(version) } }.dump(2) + "\n";
        storage::fileio::WriteAtomically(path, text);
    } catch (std::exception const& error) {
        std::fprintf(stderr, "quillora: the version of this run could not be remembered in %s (%s)\n", path.c_str(),
            error.what());
    }
}

struct ProcessLook {
    std::mutex mutex;
    std::shared_ptr<SystemInformation> current;
    std::string dataRoot;
    std::string packagePath;
};

ProcessLook& TheLook()
{
    static ProcessLook look;
    return look;
}

} // namespace

SystemInformation::SystemInformation(std::string const& applicationDataRoot)
    : _version(appmodel::Package::Current()->Id()->Version())
{
    auto const path = (std::filesystem::path(applicationDataRoot) / RecordName).string();
    _previousVersion = ReadRecord(path);
    // An absent previous version compares unequal to any version, so a first run writes too. A run
    // with an unchanged version skips the write.
    if (_previousVersion != _version)
        WriteRecord(applicationDataRoot, path, _version);
}

std::shared_ptr<SystemInformation> SystemInformation::Current()
{
    auto& look = TheLook();
    auto dataRoot = storage::ApplicationData::RootPath();
    auto packagePath = appmodel::Package::InstalledLocationPath();
    std::lock_guard lock(look.mutex);
    // A change of either path makes the kept look stale, as it describes another record or another
    // package.
    if (!look.current || look.dataRoot != dataRoot || look.packagePath != packagePath) {
        // Built while the mutex is held, so two first callers cannot both look, where the second
        // would read the version the first had just written. If the constructor throws, the old
        // look and paths stay, and the next call tries again.
        look.current = std::make_shared<SystemInformation>(dataRoot);
        look.dataRoot = std::move(dataRoot);
        look.packagePath = std::move(packagePath);
    }
    return look.current;
}

void SystemInformation::ResetForTesting()
{
    auto& look = TheLook();
    std::lock_guard lock(look.mutex);
    // The paths can stay, because a null look is enough to force a new one. Callers that still
    // hold the old look keep it unchanged.
    look.current.reset();
}

bool SystemInformation::IsAppUpdated() { return Current()->AppUpdated(); }
bool SystemInformation::IsFirstRun() { return Current()->FirstRun(); }
PackageVersion SystemInformation::ApplicationVersion() { return Current()->Version(); }
std::optional<PackageVersion> SystemInformation::PreviousVersionInstalled() { return Current()->PreviousVersion(); }

} // namespace platform::toolkit
