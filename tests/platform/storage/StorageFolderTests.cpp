/*
 * Checks how a folder creates and finds its items, and above all what happens when a name is bad
 * or already taken. Names are tried first, with one table of bad ones run through four operations.
 * The creation tests then go through the collision options against an existing file or folder and
 * inspect the disk afterwards, because a returned item alone would not show lost content or a
 * changed mode. Lookups finish the set: they separate a wrong kind of item, reported as an
 * argument error, from a missing one, reported as not found or as a null result.
 */
#include "StorageTestSupport.h"
#include "support/HeadlessFixture.h"

#include <platform/storage/StorageFolder.h>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::foundation;
using namespace platform::storage;
using namespace storagetests;

namespace {

class StorageFolderTests : public testsupport::HeadlessTest {
protected:
    // Members are built in the order they are declared, so files must stay above folder: its path
    // is read here.
    StorageFolderTests()
        : folder(std::make_shared<StorageFolder>(files.Path().string()))
    {
    }

    testsupport::TemporaryFolder files;
    std::shared_ptr<StorageFolder> folder;
};

} // namespace

TEST_F(StorageFolderTests, NamesThatWouldLeaveTheFolderAreArgumentErrors)
{
    // This folder makes "sub/inner" and "sub/" plausible paths, so they have to be refused for
    // their separator and not because nothing is there.
    std::filesystem::create_directory(files.Path() / "sub");
    // The calls return different types, so each is wrapped to take a name and drop its result. One
    // loop can then hold them all to the same rule.
    std::vector<std::pair<std::string, std::function<void(std::string)>>> const operations {
        { "CreateFileAsync", [&](std::string name) { Run(folder->CreateFileAsync(name)); } },
        { "CreateFolderAsync", [&](std::string name) { Run(folder->CreateFolderAsync(name)); } },
        { "GetFileAsync", [&](std::string name) { Run(folder->GetFileAsync(name)); } },
        { "TryGetItemAsync", [&](std::string name) { Run(folder->TryGetItemAsync(name)); } },
    };
    // The last name needs its length of 9, or it would end at the NUL and become the valid name
    // "nul".
    std::vector<std::string> const badNames { "", ".", "..", "../escape", "sub/inner", "/etc/passwd", "sub/",
        std::string("nul\0after", 9) };
    for (auto const& [operation, call] : operations) {
        for (auto const& name : badNames) {
            SCOPED_TRACE(operation + " with \"" + name + "\"");
            try {
                call(name);
                ADD_FAILURE() << "no error";
            } catch (ArgumentException const& error) {
                EXPECT_EQ(error.ParamName(), "name");
            }
        }
    }
    // No refused call may have created anything, neither here nor inside "sub".
    EXPECT_EQ(ItemNames(files.Path()), std::vector<std::string> { "sub" });
    EXPECT_TRUE(std::filesystem::is_empty(files.Path() / "sub"));

    // Dots and spaces inside a name are ordinary characters.
    for (std::string const name : { "...", ".hidden", "a b", "ünïcödé.txt" }) {
        SCOPED_TRACE(name);
        // The name must come back byte for byte, including the multi-byte characters of the last
        // one.
        EXPECT_EQ(Run(folder->CreateFileAsync(name))->Name(), name);
    }
}

TEST_F(StorageFolderTests, CreateFileHonoursTheCollisionOption)
{
    struct Case {
        CreationCollisionOption option;
        std::string expectedName;
        std::string expectedOldContent; // what the existing "notes.txt" holds afterwards
    };
    // Opening keeps the old text, replacing empties the file under the same name, and a unique
    // name leaves the old file alone and puts the new one beside it.
    std::vector<Case> const cases {
        { CreationCollisionOption::OpenIfExists, "notes.txt", "old text" },
        { CreationCollisionOption::ReplaceExisting, "notes.txt", "" },
        { CreationCollisionOption::GenerateUniqueName, "notes (2).txt", "old text" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.option));
        // Each case gets a folder of its own, so what one option creates or empties cannot affect
        // the next.
        testsupport::TemporaryFolder scratch;
        auto const target = scratch.Path() / "notes.txt";
        WriteFileBytes(target, "old text");
        // Set explicitly so that the check below can tell whether replacing kept the file's mode.
        // Without it the mode would depend on the umask of the run.
        std::filesystem::permissions(target, std::filesystem::perms(0640));
        auto const here = std::make_shared<StorageFolder>(scratch.Path().string());

        auto const file = Run(here->CreateFileAsync("notes.txt", testCase.option));
        EXPECT_EQ(file->Path(), (scratch.Path() / testCase.expectedName).string());
        EXPECT_EQ(ReadFileBytes(target), testCase.expectedOldContent);
        EXPECT_EQ(ModeOf(target), 0640u);
        // For the unique name this is a different file from target, which the checks above do not
        // cover.
        EXPECT_TRUE(std::filesystem::exists(file->Path()));
    }

    WriteFileBytes(files.Path() / "notes.txt", "old text");
    EXPECT_THROW(Run(folder->CreateFileAsync("notes.txt", CreationCollisionOption::FailIfExists)), IOException);
    EXPECT_EQ(ReadFileBytes(files.Path() / "notes.txt"), "old text");

    // Unique names count up and keep the extension last; a leading dot is no extension.
    for (std::string const expected : { "notes (2).txt", "notes (3).txt" })
        EXPECT_EQ(Run(folder->CreateFileAsync("notes.txt", CreationCollisionOption::GenerateUniqueName))->Name(), expected);
    WriteFileBytes(files.Path() / ".bashrc", "");
    // The dot in front does not start an extension, so the number goes at the very end and not
    // before ".bashrc".
    EXPECT_EQ(Run(folder->CreateFileAsync(".bashrc", CreationCollisionOption::GenerateUniqueName))->Name(), ".bashrc (2)");

    // Every option creates a missing file, empty.
    for (auto const option : { CreationCollisionOption::FailIfExists, CreationCollisionOption::OpenIfExists,
             CreationCollisionOption::ReplaceExisting, CreationCollisionOption::GenerateUniqueName }) {
        // The option's number goes into the name, so each round finds its name free.
        auto const name = "new-" + std::to_string(static_cast<int>(option));
        auto const file = Run(folder->CreateFileAsync(name, option));
        // A unique name is altered only on a collision, so here even that option returns the name
        // as asked.
        EXPECT_EQ(file->Name(), name);
        EXPECT_EQ(ReadFileBytes(file->Path()), "");
    }
}

TEST_F(StorageFolderTests, CreateFileWhereAFolderStandsFails)
{
    std::filesystem::create_directory(files.Path() / "taken");
    // The option for unique names is missing from this list because it succeeds by stepping aside,
    // as the last line of the test shows.
    for (auto const option : { CreationCollisionOption::FailIfExists, CreationCollisionOption::OpenIfExists,
             CreationCollisionOption::ReplaceExisting }) {
        SCOPED_TRACE(static_cast<int>(option));
        EXPECT_THROW(Run(folder->CreateFileAsync("taken", option)), IOException);
        // Replacing applies to files only; a folder under that name must survive the failed call.
        EXPECT_TRUE(std::filesystem::is_directory(files.Path() / "taken"));
    }
    EXPECT_EQ(Run(folder->CreateFileAsync("taken", CreationCollisionOption::GenerateUniqueName))->Name(), "taken (2)");
}

TEST_F(StorageFolderTests, CreateFolderHonoursTheCollisionOption)
{
    auto const drafts = Run(folder->CreateFolderAsync("drafts"));
    EXPECT_EQ(drafts->Path(), (files.Path() / "drafts").string());
    EXPECT_EQ(drafts->Name(), "drafts");
    // A marker that separates the options: it must still be there after opening and be gone after
    // replacing. The steps build on one another, so replacing has to come after the check that the
    // marker was kept.
    WriteFileBytes(files.Path() / "drafts" / "kept.txt", "x");

    EXPECT_THROW(Run(folder->CreateFolderAsync("drafts", CreationCollisionOption::FailIfExists)), IOException);
    EXPECT_EQ(Run(folder->CreateFolderAsync("drafts", CreationCollisionOption::OpenIfExists))->Path(), drafts->Path());
    EXPECT_TRUE(std::filesystem::exists(files.Path() / "drafts" / "kept.txt"));
    // Creates a second folder and leaves "drafts" with its marker for the next step.
    EXPECT_EQ(Run(folder->CreateFolderAsync("drafts", CreationCollisionOption::GenerateUniqueName))->Name(), "drafts (2)");
    EXPECT_EQ(Run(folder->CreateFolderAsync("drafts", CreationCollisionOption::ReplaceExisting))->Path(), drafts->Path());
    // Replacing a folder removes its contents, while the path stays the same.
    EXPECT_TRUE(std::filesystem::is_empty(files.Path() / "drafts"));

    WriteFileBytes(files.Path() / "plain", "");
    // OpenIfExists opens only an item of the same kind; a plain file is not accepted as a folder.
    EXPECT_THROW(Run(folder->CreateFolderAsync("plain", CreationCollisionOption::OpenIfExists)), IOException);
}

TEST_F(StorageFolderTests, GetFileAndTryGetItemTellFilesFoldersAndNothingApart)
{
    WriteFileBytes(files.Path() / "notes.txt", "x");
    std::filesystem::create_directory(files.Path() / "drafts");
    // The link exists but its target does not, which tests whether a lookup follows links.
    std::filesystem::create_symlink(files.Path() / "missing", files.Path() / "dangling");

    EXPECT_EQ(Run(folder->GetFileAsync("notes.txt"))->Path(), (files.Path() / "notes.txt").string());
    try {
        Run(folder->GetFileAsync("absent.txt"));
        ADD_FAILURE() << "no error";
    } catch (FileNotFoundException const& error) {
        EXPECT_EQ(error.Path(), (files.Path() / "absent.txt").string());
    }
    // The item exists but is a folder, so the name is at fault. A caller can tell this from the
    // missing file above by the exception type.
    try {
        Run(folder->GetFileAsync("drafts"));
        ADD_FAILURE() << "no error";
    } catch (ArgumentException const& error) {
        EXPECT_EQ(error.ParamName(), "name");
    }

    auto const file = Run(folder->TryGetItemAsync("notes.txt"));
    // Stops the test on null, since the next line dereferences the pointer. The same goes for sub
    // below.
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->IsOfType(StorageItemTypes::File));
    // The result has a common item type, so callers must be able to cast it to the real class and
    // not just ask for its type.
    EXPECT_TRUE(std::dynamic_pointer_cast<StorageFile>(file));
    auto const sub = Run(folder->TryGetItemAsync("drafts"));
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->IsOfType(StorageItemTypes::Folder));
    EXPECT_EQ(sub->Path(), (files.Path() / "drafts").string());
    // Unlike GetFileAsync, a missing item is an ordinary answer here: a null pointer and no
    // exception.
    EXPECT_FALSE(Run(folder->TryGetItemAsync("absent.txt")));
    // A link that leads nowhere counts as nothing, although the link itself is in the folder.
    EXPECT_FALSE(Run(folder->TryGetItemAsync("dangling")));
}

TEST_F(StorageFolderTests, GetFolderFromPathNeedsAnExistingFolder)
{
    // The trailing slash must be dropped from the path, or the last component, and with it the
    // name, would be empty.
    auto const found = Run(StorageFolder::GetFolderFromPathAsync(files.Path().string() + "/"));
    EXPECT_EQ(found->Path(), files.Path().string());
    EXPECT_EQ(found->Name(), files.Path().filename().string());

    EXPECT_THROW(Run(StorageFolder::GetFolderFromPathAsync(files / "absent")), FileNotFoundException);
    // Something does exist at this path, so the error names the argument "path" and is not the
    // missing-file error expected for "absent".
    WriteFileBytes(files.Path() / "notes.txt", "");
    try {
        Run(StorageFolder::GetFolderFromPathAsync(files / "notes.txt"));
        ADD_FAILURE() << "no error";
    } catch (ArgumentException const& error) {
        EXPECT_EQ(error.ParamName(), "path");
    }
}
