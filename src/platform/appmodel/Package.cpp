/*
 * Locates the package folder, reads the identity, version and display name from its manifest, and
 * shares one Package for as long as the folder stays the same. Current resolves the folder on
 * every call and constructs a Package when none is kept or the path differs. The constructor does
 * the reading and checking and hands the version text to ParseVersion. The fields are set there
 * and not changed later, so a caller still holding an older Package is unaffected when Current
 * switches.
 */
#include "Package.h"

#include "../foundation/Exceptions.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

namespace platform::appmodel {

using foundation::FileNotFoundException;
using foundation::InvalidDataException;
using foundation::IOException;

namespace {

constexpr char ManifestName[] = "Package.appxmanifest";

// "Major.Minor.Build.Revision": exactly four decimal parts, each 0 to 65535.
PackageVersion ParseVersion(std::string_view text, std::string const& file)
{
    // The element type sets the upper limit: from_chars reports 65536 as out of range for a 16-bit
    // part.
    std::uint16_t parts[4] {};
    auto const* at = text.data();
    auto const* const end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // With "1.2.3" the fourth round finds the text at its end and throws here.
            if (at == end || *at != '.')
                throw InvalidDataException("The package version '" + std::string(text) + "' does not have four parts", file);
            ++at;
        }
        auto const [next, error] = std::from_chars(at, end, parts[i]);
        // from_chars skips no blanks and takes no sign for unsigned parts, so "1..3.4" and
        // "1.-2.3.4" both fail on the second part.
        if (error != std::errc() || next == at)
            throw InvalidDataException("The package version '" + std::string(text) + "' is not four numbers from 0 to 65535", file);
        at = next;
    }
    // Anything left after the fourth number is refused: "1.2.3.4.5" stops with ".5" unread.
    if (at != end)
        throw InvalidDataException("The package version '" + std::string(text) + "' does not have four parts", file);
    return { parts[0], parts[1], parts[2], parts[3] };
}

} // namespace

PackageId::PackageId(std::string name, std::string publisher, PackageVersion version)
    : _name(std::move(name))
    , _publisher(std::move(publisher))
    , _version(version)
{
}

Package::Package(std::string installedPath)
    : _installedPath(std::move(installedPath))
{
    auto const file = (std::filesystem::path(_installedPath) / ManifestName).string();
    pugi::xml_document document;
    auto const loaded = document.load_file(file.c_str());
    if (loaded.status == pugi::status_file_not_found)
        throw FileNotFoundException("The package manifest is missing", file);
    if (loaded.status == pugi::status_io_error || loaded.status == pugi::status_out_of_memory)
        throw IOException("The package manifest cannot be read", file);
    // This is true for every failed status, so the missing and unreadable cases have to be sorted
    // out above it.
    if (!loaded)
        throw InvalidDataException(std::string("The package manifest is not valid XML (") + loaded.description()
                + " at offset " + std::to_string(loaded.offset) + ")",
            file);

    auto const root = document.child("Package");
    auto const identity = root.child("Identity");
    if (!root || !identity)
        throw InvalidDataException("The package manifest has no <Package><Identity> element", file);
    auto const version = identity.attribute("Version");
    if (!version)
        throw InvalidDataException("The package identity has no Version", file);
    // Just the version is required. An absent Name or Publisher becomes empty text, because
    // pugixml gives "" for a missing attribute; a missing DisplayName below ends up empty the same
    // way.
    _id = std::make_shared<PackageId>(identity.attribute("Name").value(), identity.attribute("Publisher").value(),
        ParseVersion(version.value(), file));
    _displayName = root.child("Properties").child("DisplayName").text().get();
}

std::string Package::InstalledLocationPath()
{
    // A variable set to empty text counts as unset. A non-empty path is returned without a check
    // that it exists, so a wrong one shows up when the manifest is read.
    if (auto const* overridden = std::getenv("QUILLORA_PACKAGE_DIR"); overridden && *overridden)
        return overridden;
    std::error_code error;
    auto const binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two steps up drop the file name and its folder: "/opt/bin/app" gives "/opt", to which
        // the install folder is joined.
        auto const installed = binary.parent_path().parent_path() / QUILLORA_INSTALL_PACKAGE_DIR;
        if (std::filesystem::is_directory(installed, error))
            return installed.lexically_normal().string();
    }
    return QUILLORA_SOURCE_PACKAGE_DIR;
}

std::shared_ptr<Package> Package::Current()
{
    static std::mutex mutex;
    static std::shared_ptr<Package> current;
    auto path = InstalledLocationPath();
    // The lock is held while the manifest is read, so threads arriving together share one read. If
    // the constructor throws, the assignment does not happen and current keeps its former value.
    std::lock_guard lock(mutex);
    if (!current || current->InstalledPath() != path)
        current = std::make_shared<Package>(std::move(path));
    return current;
}

} // namespace platform::appmodel
