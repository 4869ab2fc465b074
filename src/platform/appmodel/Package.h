#pragma once

#include "../foundation/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::appmodel {

struct PackageVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Build = 0;
    std::uint16_t Revision = 0;
    bool operator==(PackageVersion const&) const = default;
};

class PackageId final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.PackageId", foundation::Object)

    PackageId(std::string name, std::string publisher, PackageVersion version);

    std::string const& Name() const { return _name; }
    std::string const& Publisher() const { return _publisher; }
    PackageVersion Version() const { return _version; }

private:
    std::string const _name;
    std::string const _publisher;
    PackageVersion const _version;
};

// The program's package: the folder with its markup, string resources and
// manifest ("Package.appxmanifest", which gives the identity and version).
class Package final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.Package", foundation::Object)

    // The package of the running program. Read on first use and kept; read
    // again when InstalledLocationPath() has changed since (tests move it).
    // A missing manifest is a FileNotFoundException, an unreadable one an
    // IOException, a malformed one an InvalidDataException, each naming the
    // file; a failure is not remembered, so the next call reads again.
    static std::shared_ptr<Package> Current();

    // Where the package folder is: $QUILLORA_PACKAGE_DIR when set; else the
    // installed "../share/quillora/package" beside the running binary when it
    // exists; else the package folder of the source tree.
    static std::string InstalledLocationPath();

    // Reads the manifest of the package in that folder (failures as for Current).
    explicit Package(std::string installedPath);

    std::shared_ptr<PackageId> const& Id() const { return _id; }
    std::string const& InstalledPath() const { return _installedPath; }
    std::string const& DisplayName() const { return _displayName; }

private:
    std::string const _installedPath;
    std::shared_ptr<PackageId> _id;
    std::string _displayName;
};

} // namespace platform::appmodel
