/*
 * Checks how the program learns whether this is its first run and whether it was updated since the
 * last one. A look compares the version in the installed package's manifest with the one recorded
 * in the data folder, then records the installed version for the next look. Most tests make
 * separate objects over one data folder to stand for separate runs. The static functions keep one
 * answer for the process instead, which must be reset between tests.
 */
#include <platform/toolkit/SystemInformation.h>

#include "platform/xaml/XamlTestApplication.h"

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using platform::appmodel::PackageVersion;
using platform::toolkit::SystemInformation;

namespace {

// Each fresh SystemInformation over the same data folder is one run of the
// program; the package folder says which version is installed for that run.
class SystemInformationTest : public testsupport::HeadlessTest {
protected:
    // Reset before and after, so a kept answer neither enters this test from an earlier one nor
    // leaves it for a later one.
    SystemInformationTest() { SystemInformation::ResetForTesting(); }
    ~SystemInformationTest() override { SystemInformation::ResetForTesting(); }

    // The folder is not created here; a test that writes the record itself has to create it first.
    std::string Root() const { return (folder.Path() / "appdata").string(); }

    // Installs the version for the runs that follow.
    void Install(std::string const& version)
    {
        // Each version has its own folder, so installing another version also changes the package
        // path.
        auto const package = folder.Path() / ("package-" + version);
        std::filesystem::create_directories(package);
        std::ofstream(package / "Package.appxmanifest", std::ios::binary)
            << "<?xml version=\"1.0\"?><Package><Identity Name=\"Quillora\" Publisher=\"CN=Quillora\" Version=\""
            << version << "\"/></Package>";
        // The earlier override ends before the next begins, so the two do not overlap. The member
        // then holds the new one until the next installation or the end of the test.
        _package.reset();
        _package.emplace("QUILLORA_PACKAGE_DIR", package.string());
    }

    // Goes round the answer kept for the process: each call reads the manifest and the record
    // afresh.
    SystemInformation Run() const { return SystemInformation(Root()); }

    testsupport::TemporaryFolder folder;

private:
    std::optional<platformtests::ScopedEnvironment> _package;
};

TEST_F(SystemInformationTest, FirstInstallationIsNotAnUpdateAndNeitherIsAnyLaterRunOfTheSameVersion)
{
    Install("1.0.0.0");
    auto const first = Run();
    EXPECT_TRUE(first.FirstRun());
    EXPECT_FALSE(first.AppUpdated());
    EXPECT_EQ(first.PreviousVersion(), std::nullopt);
    EXPECT_EQ(first.Version(), (PackageVersion { 1, 0, 0, 0 }));

    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto const later = Run();
        EXPECT_FALSE(later.FirstRun());
        EXPECT_FALSE(later.AppUpdated());
        // The previous version is that of the last run, not the last different version, so here it
        // equals the installed one.
        EXPECT_EQ(later.PreviousVersion(), (PackageVersion { 1, 0, 0, 0 }));
    }
}

TEST_F(SystemInformationTest, OnlyTheFirstRunAfterAVersionChangeIsAnUpdate)
{
    struct Case {
        char const* before;
        char const* after;
        bool updated;
    };
    Case const cases[] {
        { "1.0.0.0", "1.0.0.0", false },
        { "1.0.0.0", "1.0.0.1", true },
        { "1.9.0.0", "1.10.0.0", true },
        { "2.0.0.0", "1.0.0.0", true }, // going back to an older version is a change too
    };
    for (auto const& [before, after, updated] : cases) {
        SCOPED_TRACE(std::string(before) + " -> " + after);
        // Removes the record of the case before, so the run on the older version starts as a first
        // installation.
        std::filesystem::remove_all(Root());
        Install(before);
        (void)Run();
        Install(after);
        auto const changed = Run();
        EXPECT_EQ(changed.AppUpdated(), updated);
        EXPECT_FALSE(changed.FirstRun());
        // The look before this one has already recorded the new version, so the two versions are
        // equal again.
        auto const next = Run();
        EXPECT_FALSE(next.AppUpdated()) << "the run after the first one on the new version";
    }
}

TEST_F(SystemInformationTest, TheProcessKeepsItsAnswerUntilTheNextProcess)
{
    // The static functions take no folder and use the application's data root, which has to be
    // this test's folder.
    platform::storage::ApplicationData::SetRootForTesting(Root());
    Install("1.0.0.0");
    EXPECT_FALSE(SystemInformation::IsAppUpdated());
    Install("1.1.0.0"); // a new package folder: the first look of that installation
    EXPECT_TRUE(SystemInformation::IsAppUpdated());
    EXPECT_TRUE(SystemInformation::IsAppUpdated()) << "the record was rewritten, but this process keeps its answer";
    EXPECT_EQ(SystemInformation::ApplicationVersion(), (PackageVersion { 1, 1, 0, 0 }));
    EXPECT_EQ(SystemInformation::PreviousVersionInstalled(), (PackageVersion { 1, 0, 0, 0 }));

    SystemInformation::ResetForTesting(); // the next process
    EXPECT_FALSE(SystemInformation::IsAppUpdated());
    EXPECT_FALSE(SystemInformation::IsFirstRun());
}

TEST_F(SystemInformationTest, ADamagedRecordCountsAsNoneAndIsWrittenAnew)
{
    Install("1.0.0.0");
    // Opening a file for writing does not create its folder, and no look has run yet to do so.
    std::filesystem::create_directories(Root());
    // In turn: an empty file, text that is not JSON, a version of the wrong type, and a version
    // with two parts instead of four.
    for (auto const* damage : { "", "not json", "{\"LastRunVersion\": 7}", "{\"LastRunVersion\": \"1.0\"}" }) {
        SCOPED_TRACE(damage);
        std::ofstream(std::filesystem::path(Root()) / "SystemInformation.json", std::ios::binary) << damage;
        auto const damaged = Run();
        EXPECT_TRUE(damaged.FirstRun());
        EXPECT_FALSE(damaged.AppUpdated());
        // This second look finds the record that the damaged look wrote in place of the bad one.
        EXPECT_EQ(Run().PreviousVersion(), (PackageVersion { 1, 0, 0, 0 }));
    }
}

TEST_F(SystemInformationTest, AFolderThatCannotTakeTheRecordStillGivesTheAnswers)
{
    // A file where the data folder's parent should be: no one can create the
    // folder, root included.
    std::ofstream(folder.Path() / "blocked") << "a file";
    Install("1.0.0.0");
    auto const root = (folder.Path() / "blocked" / "appdata").string();
    // Optional, so that the object can be built inside the check for exceptions and still be read
    // after it.
    std::optional<SystemInformation> look;
    EXPECT_NO_THROW(look.emplace(root));
    EXPECT_TRUE(look->FirstRun());
    EXPECT_FALSE(look->AppUpdated());
}

TEST_F(SystemInformationTest, AMissingPackageManifestFailsTheLook)
{
    // A missing record is normal, but without a manifest there is no installed version to compare,
    // so the look throws.
    platformtests::ScopedEnvironment const nowhere("QUILLORA_PACKAGE_DIR", (folder.Path() / "no-package").string());
    EXPECT_THROW((void)Run(), platform::foundation::FileNotFoundException);
}

} // namespace
