#pragma once

#include "../appmodel/Package.h"
#include "../foundation/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::toolkit {

// What the program learns about its own installation at the first look of a
// process: the package version now, and the version the previous run of the
// program remembered. The look remembers the current version for the next
// run, so "updated" holds in the first process after the package version
// changed and in no later one.
//
// The version of the last run is kept in "SystemInformation.json" in the
// application data folder (beside the local settings, not among them),
// written atomically.
class SystemInformation final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Microsoft.Toolkit.Uwp.Helpers.SystemInformation", foundation::Object)

    // The answers of this process, taken at the first call of any of them and
    // fixed from then on; a test that moves the application data or the
    // package folder gets a fresh look at the next call.
    // True when the package version differs from the one the previous run
    // remembered; false after a first installation.
    static bool IsAppUpdated();
    // True when no run of the program had remembered a version before.
    static bool IsFirstRun();
    // The version of the running package.
    static appmodel::PackageVersion ApplicationVersion();
    // The version the previous run remembered, absent on a first run.
    static std::optional<appmodel::PackageVersion> PreviousVersionInstalled();

    // The process's look (made on first use, as above).
    static std::shared_ptr<SystemInformation> Current();
    // Forgets the process's look, so the next call looks again, as the next
    // process of the program would.
    static void ResetForTesting();

    // Takes a look over that application data folder: reads the package
    // version (Package::Current(); its failures pass to the caller) and the
    // remembered one, then remembers the current version. A record that
    // cannot be read counts as none; a record that cannot be written leaves
    // this look's answers as they are and is reported on standard error, so
    // the program still starts (the next run then decides again).
    explicit SystemInformation(std::string const& applicationDataRoot);

    bool AppUpdated() const { return _previousVersion && *_previousVersion != _version; }
    bool FirstRun() const { return !_previousVersion; }
    appmodel::PackageVersion Version() const { return _version; }
    std::optional<appmodel::PackageVersion> const& PreviousVersion() const { return _previousVersion; }

private:
    appmodel::PackageVersion _version;
    std::optional<appmodel::PackageVersion> _previousVersion;
};

} // namespace platform::toolkit
