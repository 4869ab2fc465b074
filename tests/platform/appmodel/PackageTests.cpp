/*
 * Writes small manifests into temporary folders and checks what Package makes of them: a version
 * that is kept or refused, and errors that carry the manifest's path. The last two tests go
 * through Package::Current, which depends on process-wide state, because the QUILLORA_PACKAGE_DIR
 * variable can move the folder it reads. ScopedEnvironment keeps such a change inside one block,
 * so the usual package is back when the block ends.
 */
#include <platform/appmodel/Package.h>
#include <platform/foundation/Exceptions.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace platform::appmodel;
using namespace platform::foundation;

namespace {

void WriteFile(std::filesystem::path const& path, std::string const& text)
{
    // An ofstream does not create missing folders, so they are made first. The stream is a
    // temporary: the file is closed at the end of its statement, before a Package reads it.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Manifest(std::string const& version)
{
    return "<?xml version=\"1.0\"?><Package><Identity Name=\"Quillora\" Publisher=\"CN=Quillora\" Version=\"" + version
        + "\"/><Properties><DisplayName>Quillora</DisplayName></Properties></Package>";
}

// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnvironment {
public:
    // The name is kept as a bare pointer and used again by the destructor, so the text must
    // outlive the object. A string literal does.
    ScopedEnvironment(char const* name, std::string const& value)
        : _name(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive the change.
        if (auto const* old = std::getenv(name))
            _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // An empty _old means the variable did not exist, which is not the same as being set to
        // empty text, so it is removed again.
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    char const* _name;
    std::optional<std::string> _old;
};

} // namespace

TEST(PackageTests, VersionIsFourSixteenBitNumbers)
{
    struct Case {
        char const* version;
        std::optional<PackageVersion> expected; // absent: the manifest is refused
    };
    // 65535 is the largest sixteen-bit value, so 2.13.65535.7 passes and 1.2.3.65536 does not. The
    // other refused rows have three or five parts, a minus sign, a trailing space, an empty part
    // or no text.
    Case const cases[] = {
        { "1.0.0.0", PackageVersion { 1, 0, 0, 0 } },
        { "2.13.65535.7", PackageVersion { 2, 13, 65535, 7 } },
        { "1.2.3", std::nullopt },
        { "1.2.3.4.5", std::nullopt },
        { "1.2.3.65536", std::nullopt },
        { "1.-2.3.4", std::nullopt },
        { "1.2.3.4 ", std::nullopt },
        { "1..3.4", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.version);
        testsupport::TemporaryFolder folder;
        auto const file = (folder.Path() / "Package.appxmanifest").string();
        WriteFile(file, Manifest(c.version));
        if (c.expected) {
            Package const package(folder.Path().string());
            EXPECT_EQ(package.Id()->Version(), *c.expected);
        } else {
            // Caught by hand instead of with EXPECT_THROW because the path inside the exception is
            // checked too. An exception of another type leaves the test body and fails the test.
            try {
                Package const package(folder.Path().string());
                ADD_FAILURE() << "accepted";
            } catch (InvalidDataException const& error) {
                EXPECT_EQ(error.Path(), file);
            }
        }
    }
}

TEST(PackageTests, MissingOrBrokenManifestNamesTheFile)
{
    testsupport::TemporaryFolder folder;
    auto const file = (folder.Path() / "Package.appxmanifest").string();
    // Nothing has been written to the folder yet, so this step has to come before the loop below
    // creates the file.
    try {
        Package const package(folder.Path().string());
        ADD_FAILURE() << "a missing manifest was accepted";
    } catch (FileNotFoundException const& error) {
        EXPECT_EQ(error.Path(), file);
    }

    // The first text breaks off inside a tag, the second has no Identity, and the third has an
    // Identity without a Version. Each write replaces the text before it.
    for (char const* text : { "<Package><Identity Version=\"1.0.0.0\"", "<Package><Properties/></Package>",
             "<Package><Identity Name=\"Quillora\"/></Package>" }) {
        SCOPED_TRACE(text);
        WriteFile(file, text);
        try {
            Package const package(folder.Path().string());
            ADD_FAILURE() << "accepted";
        } catch (InvalidDataException const& error) {
            EXPECT_EQ(error.Path(), file);
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
        }
    }
}

TEST(PackageTests, TheProgramsPackageIsQuillora100)
{
    auto const package = Package::Current();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->Id()->Name(), "Quillora");
    EXPECT_EQ(package->Id()->Publisher(), "CN=Quillora");
    EXPECT_EQ(package->Id()->Version(), (PackageVersion { 1, 0, 0, 0 }));
    EXPECT_EQ(package->DisplayName(), "Quillora");
    EXPECT_EQ(Package::Current(), package) << "the package is read once";
}

TEST(PackageTests, EnvironmentMovesThePackageFolder)
{
    testsupport::TemporaryFolder folder;
    WriteFile(folder.Path() / "Package.appxmanifest", Manifest("3.1.4.1"));
    auto const before = Package::Current();
    {
        ScopedEnvironment const moved("QUILLORA_PACKAGE_DIR", folder.Path().string());
        EXPECT_EQ(Package::InstalledLocationPath(), folder.Path().string());
        // Current is asked again here and must follow the variable, although the usual package was
        // already read above.
        EXPECT_EQ(Package::Current()->Id()->Version(), (PackageVersion { 3, 1, 4, 1 }));
    }
    // The variable has been put back by now. Versions are compared, not pointers, so a package
    // that is read again also passes.
    EXPECT_EQ(Package::Current()->Id()->Version(), before->Id()->Version());
}
