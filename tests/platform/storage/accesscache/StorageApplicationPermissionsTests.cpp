/*
 * Checks the list of files that the program may open again in a later run: its tokens, order, size
 * limit and JSON file. The tests add files to the shared list, then compare it with a second list
 * that is read back from the same file. Nothing has to be flushed in between, because an add is on
 * disk by the time it returns.
 */
#include <platform/foundation/Exceptions.h>
#include <platform/storage/ApplicationData.h>
#include <platform/storage/accesscache/StorageApplicationPermissions.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::storage;
using namespace platform::storage::accesscache;

namespace {

class FutureAccessListTests : public testsupport::HeadlessTest {
protected:
    std::string ListFile() const { return ApplicationData::RootPath() + "/FutureAccessList.json"; }

    std::shared_ptr<StorageFile> File(std::string const& name) const
    {
        // Building a StorageFile from a path does not need the file on disk, so most tests here
        // add names that were not created.
        return std::make_shared<StorageFile>(dataRoot / name);
    }

    // What another run of the program would see: the data root set afresh.
    static std::shared_ptr<StorageItemAccessList> Reopened()
    {
        // Setting the root to its present value drops the shared list, so the next call builds a
        // new one from the file. A list the test still holds stays usable for comparison.
        ApplicationData::SetRootForTesting(ApplicationData::RootPath());
        return StorageApplicationPermissions::FutureAccessList();
    }

    static std::vector<std::string> Paths(std::vector<AccessListEntry> const& entries)
    {
        std::vector<std::string> paths;
        for (auto const& entry : entries)
            paths.push_back(entry.Path);
        return paths;
    }
};

} // namespace

TEST_F(FutureAccessListTests, AddedFilesSurviveANewRun)
{
    auto const list = StorageApplicationPermissions::FutureAccessList();
    EXPECT_EQ(StorageApplicationPermissions::FutureAccessList(), list);
    EXPECT_EQ(list->MaximumItemsAllowed(), 1000u);

    auto const notes = list->Add(File("notes.txt"));
    auto const draft = list->Add(File("draft.txt"), "draft");
    // A token is 32 lowercase hexadecimal digits, also when the entry has its own metadata such as
    // "draft".
    EXPECT_EQ(notes.size(), 32u);
    EXPECT_EQ(notes.find_first_not_of("0123456789abcdef"), std::string::npos) << notes;
    EXPECT_NE(notes, draft);
    EXPECT_TRUE(list->ContainsItem(notes));
    EXPECT_FALSE(list->ContainsItem("0123"));

    auto const saved = nlohmann::json::parse(std::ifstream(ListFile()));
    EXPECT_EQ(saved.at("entries").size(), 2u);

    auto const reopened = Reopened();
    EXPECT_NE(reopened, list);
    // Entries run from oldest to newest, and a file added without metadata has the empty string
    // there.
    EXPECT_EQ(reopened->Entries(),
        (std::vector<AccessListEntry> { { notes, "", dataRoot / "notes.txt" }, { draft, "draft", dataRoot / "draft.txt" } }));
}

TEST_F(FutureAccessListTests, AddingAFileAgainMovesItToTheNewestPlaceWithItsToken)
{
    auto const list = StorageApplicationPermissions::FutureAccessList();
    auto const notes = list->Add(File("notes.txt"), "first");
    list->Add(File("draft.txt"));
    // The path decides whether a file is already listed: the same path keeps its token, takes the
    // new metadata and moves behind draft.txt, to index 1.
    EXPECT_EQ(list->Add(File("notes.txt"), "again"), notes);

    auto const entries = list->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (AccessListEntry { notes, "again", dataRoot / "notes.txt" }));
    EXPECT_EQ(Reopened()->Entries(), entries);
}

TEST_F(FutureAccessListTests, TheListIsBoundedAndDropsTheOldestFirst)
{
    auto const list = StorageApplicationPermissions::FutureAccessList();
    list->SetMaximumItemsForTesting(3);
    std::set<std::string> tokens;
    for (auto const name : { "a", "b", "c", "d", "e" })
        tokens.insert(list->Add(File(name)));
    EXPECT_EQ(tokens.size(), 5u) << "every file its own token";
    // With room for three, adding "d" pushes out "a" and adding "e" pushes out "b".
    EXPECT_EQ(Paths(list->Entries()), (std::vector<std::string> { dataRoot / "c", dataRoot / "d", dataRoot / "e" }));

    list->Add(File("c")); // refreshed, so "d" is now the oldest
    list->Add(File("f"));
    // Adding "c" again turns c, d, e into d, e, c without dropping anything; "f" then pushes out
    // "d".
    EXPECT_EQ(Paths(list->Entries()), (std::vector<std::string> { dataRoot / "e", dataRoot / "c", dataRoot / "f" }));
    EXPECT_EQ(Paths(Reopened()->Entries()), Paths(list->Entries()));
}

TEST_F(FutureAccessListTests, AFailedWriteLeavesTheListAsItWas)
{
    // The folder of the list's file does not exist, so no write can succeed.
    StorageItemAccessList list(dataRoot / "missing/FutureAccessList.json");
    // The entry must not stay in memory when its write fails, or the list would differ from what a
    // later run reads.
    EXPECT_THROW(list.Add(File("notes.txt")), IOException);
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_THROW(list.Add(nullptr), ArgumentNullException);
}

TEST_F(FutureAccessListTests, AnUnreadableFileStartsAnEmptyListThatTheNextAddReplaces)
{
    StorageApplicationPermissions::FutureAccessList(); // makes the root
    // The JSON stops inside an object, so it cannot be parsed. The list from the call above was
    // made before this text existed, hence the reopening.
    std::ofstream(ListFile()) << "{ \"entries\": [ { \"token\": 3 ";
    auto const list = Reopened();
    EXPECT_TRUE(list->Entries().empty());
    auto const token = list->Add(File("notes.txt"));
    EXPECT_TRUE(Reopened()->ContainsItem(token));
}

TEST_F(FutureAccessListTests, GetFileAsyncFindsTheFileOfAToken)
{
    std::ofstream(dataRoot / "notes.txt") << "text";
    auto const list = StorageApplicationPermissions::FutureAccessList();
    auto const token = list->Add(File("notes.txt"));
    // Adding does not check that the file exists; the absence shows when the token is looked up.
    // An unknown token fails with a different exception, so callers can tell the two apart.
    auto const gone = list->Add(File("gone.txt"));

    EXPECT_EQ(Run(list->GetFileAsync(token))->Path(), dataRoot / "notes.txt");
    EXPECT_THROW(Run(list->GetFileAsync(gone)), FileNotFoundException);
    EXPECT_THROW(Run(list->GetFileAsync("unknown")), ArgumentException);

    list->Clear();
    EXPECT_FALSE(list->ContainsItem(token));
    // Clearing reaches the file as well, otherwise the old entries would return in the next run.
    EXPECT_TRUE(Reopened()->Entries().empty());
}
