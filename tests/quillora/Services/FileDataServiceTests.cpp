/*
 * Tests loading and saving of text documents with real files in a temporary folder and a host that
 * answers the pickers. The picker's answer has to be set with PickFile or CancelPicker before the
 * operation runs; afterwards a test checks the file's bytes, the document, the picker request and
 * the future-access list. The functions report failure differently: SaveAs throws, Save returns
 * false, and loading gives a document without text or title. SaveAs and the load functions
 * remember a file only on success, and Save does not remember it at all.
 */
#include "quillora/ProgramFixture.h"

#include <quillora/Services/FileDataService.h>

#include <platform/foundation/Exceptions.h>
#include <platform/storage/accesscache/StorageApplicationPermissions.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace programtests;
using platform::foundation::IOException;
using platform::host::FileTypeChoice;
using platform::host::PickerLocationId;
using platform::host::PickerViewMode;
using platform::storage::StorageFile;
using platform::storage::accesscache::StorageApplicationPermissions;
using Quillora::Services::FileDataService;

namespace {

// Both values are optional because an absent text or title is not the same as an empty one: the
// suggested file name below differs between the two.
std::shared_ptr<TextDataModel> Document(std::optional<std::string> text, std::optional<std::string> title)
{
    auto document = std::make_shared<TextDataModel>();
    document->Text(std::move(text));
    document->DocumentTitle(std::move(title));
    return document;
}

// Gives the paths in the order of the list's entries, so callers can use the last one as the most
// recently added.
std::vector<std::string> RememberedPaths()
{
    std::vector<std::string> paths;
    for (auto const& entry : StorageApplicationPermissions::FutureAccessList()->Entries())
        paths.push_back(entry.Path);
    return paths;
}

class FileDataServiceTests : public ProgramTest { };

} // namespace

TEST_F(FileDataServiceTests, SavePickerOffersTextDocumentsUnderTheTitle)
{
    struct Case {
        char const* label;
        std::optional<std::string> title;
        std::string suggested;
    };
    // An empty title falls back to "Untitled", but an absent one leaves the suggested name empty.
    std::vector<Case> const cases {
        { "untitled", "Untitled", "Untitled" },
        { "a file's title", "notes.txt", "notes.txt" },
        { "empty title", "", "Untitled" },
        { "absent title", std::nullopt, "" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Answers only the next picker, so it is repeated for each case and has to come before
        // SaveAs.
        CancelPicker();
        auto const file = Run(FileDataService::SaveAs(Document("text", testCase.title)));
        EXPECT_EQ(file, nullptr);

        // Each case adds one picker to the host's list, so the last entry belongs to the current
        // case.
        auto const request = host->SavePickers().back().Request;
        EXPECT_EQ(request.SuggestedFileName, testCase.suggested);
        EXPECT_EQ(request.SuggestedStartLocation, PickerLocationId::DocumentsLibrary);
        EXPECT_EQ(request.FileTypeChoices, (std::vector<FileTypeChoice> { { "Text Documents", { ".txt" } } }));
        EXPECT_EQ(request.DefaultFileExtension, ".txt");
    }
    EXPECT_TRUE(std::filesystem::is_empty(files.Path())) << "a cancelled save wrote something";
    EXPECT_TRUE(RememberedPaths().empty());
}

TEST_F(FileDataServiceTests, SaveAsWritesTheTextAndRemembersTheFile)
{
    auto const path = files.Path() / "notes.txt";
    PickFile(path);
    // The text mixes both line endings and contains a two-byte UTF-8 character. The file must hold
    // exactly these bytes, so line endings are not unified and no byte order mark is added.
    auto const file = Run(FileDataService::SaveAs(Document("line one\r\nzwei \xC3\xBC\n", "Untitled")));

    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Path(), path.string());
    EXPECT_EQ(ReadBytes(path), "line one\r\nzwei \xC3\xBC\n");
    EXPECT_EQ(RememberedPaths(), std::vector<std::string> { path.string() });
}

TEST_F(FileDataServiceTests, SaveAsOfADocumentWithoutTextWritesAnEmptyFile)
{
    auto const path = files.Path() / "empty.txt";
    // The old content matters: an empty file afterwards proves that the save replaced it, which a
    // file that was empty from the start could not show.
    WriteBytes(path, "old");
    PickFile(path);
    ASSERT_NE(Run(FileDataService::SaveAs(Document(std::nullopt, "Untitled"))), nullptr);
    EXPECT_EQ(ReadBytes(path), "");
}

// The service lets the failure pass; reporting it is the view model's matter.
TEST_F(FileDataServiceTests, SaveAsWhoseWriteFailsEndsWithTheIOErrorAndRemembersNothing)
{
    // A regular file stands where the path needs a folder, so the write fails whatever rights the
    // user running the tests has.
    WriteBytes(files.Path() / "FILE", "a file, not a folder");
    PickFile(files.Path() / "FILE" / "notes.txt");

    EXPECT_THROW(Run(FileDataService::SaveAs(Document("text", "Untitled"))), IOException);
    EXPECT_EQ(ReadBytes(files.Path() / "FILE"), "a file, not a folder");
    EXPECT_TRUE(RememberedPaths().empty());
}

TEST_F(FileDataServiceTests, SaveWritesToTheGivenFileAndSwallowsEveryFailure)
{
    // No file: false at once, without asking anyone.
    EXPECT_FALSE(Run(FileDataService::Save(Document("text", "t"), nullptr)));
    // An empty host log means that no picker was shown as a substitute for the absent file.
    EXPECT_TRUE(host->Log().empty());

    auto const path = files.Path() / "notes.txt";
    EXPECT_TRUE(Run(FileDataService::Save(Document("saved text", "t"), std::make_shared<StorageFile>(path.string()))));
    EXPECT_EQ(ReadBytes(path), "saved text");

    WriteBytes(files.Path() / "FILE", "x");
    auto const unwritable = std::make_shared<StorageFile>((files.Path() / "FILE" / "notes.txt").string());
    EXPECT_FALSE(Run(FileDataService::Save(Document("text", "t"), unwritable)));
    // Here the file is writable and the document is null. That also ends in false, and the next
    // check shows that the text saved before is still there, so the file was not emptied first.
    EXPECT_FALSE(Run(FileDataService::Save(nullptr, std::make_shared<StorageFile>(path.string()))));
    EXPECT_EQ(ReadBytes(path), "saved text");

    EXPECT_TRUE(RememberedPaths().empty()) << "Save never adds to the future-access list";
    EXPECT_TRUE(host->SavePickers().empty());
}

TEST_F(FileDataServiceTests, OpenPickerShowsEveryTypeAsAListAndCancelGivesNothing)
{
    CancelPicker();
    // A cancelled picker gives null, which callers can tell from a failed read, where they get a
    // document without text.
    EXPECT_EQ(Run(FileDataService::Load()), nullptr);

    auto const request = host->OpenPickers().at(0).Request;
    EXPECT_EQ(request.SuggestedStartLocation, PickerLocationId::DocumentsLibrary);
    EXPECT_EQ(request.ViewMode, PickerViewMode::List);
    EXPECT_EQ(request.FileTypeFilter, std::vector<std::string> { "*" });
    EXPECT_TRUE(RememberedPaths().empty());
}

TEST_F(FileDataServiceTests, LoadMakesANewDocumentTitledByNameAndType)
{
    struct Case {
        char const* name;
        char const* title;
    };
    // The title includes the extension. A name without one gets no trailing dot, and with several
    // dots the whole name is kept.
    for (auto const& testCase : std::vector<Case> { { "notes.txt", "notes.txt" }, { "README", "README" },
             { "archive.tar.gz", "archive.tar.gz" } }) {
        SCOPED_TRACE(testCase.name);
        auto const path = files.Path() / testCase.name;
        WriteBytes(path, "content of " + std::string(testCase.name));
        PickFile(path);

        auto const document = Run(FileDataService::Load());
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->Text(), "content of " + std::string(testCase.name));
        EXPECT_EQ(document->DocumentTitle(), testCase.title);
        // Files from earlier cases stay in the list, so only the last entry is compared.
        EXPECT_EQ(RememberedPaths().back(), path.string());
    }
}

TEST_F(FileDataServiceTests, UnreadableFileGivesADocumentWithoutTextOrTitleAndIsNotRemembered)
{
    auto const notText = files.Path() / "image.png";
    // The length is given because the data contains zero bytes: without it the string would end
    // after 8 of the 16 bytes. The first byte, 0x89, cannot start a UTF-8 character.
    WriteBytes(notText, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    PickFile(notText);
    auto const picked = Run(FileDataService::Load());
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Text(), std::nullopt);
    EXPECT_EQ(picked->DocumentTitle(), std::nullopt);

    // Removed after it was chosen (file activation of a file that is gone).
    auto const removed = std::make_shared<StorageFile>((files.Path() / "gone.txt").string());
    // A file that is gone ends like one that cannot be read as text: the caller gets a document,
    // but both its values are absent.
    auto const activated = Run(FileDataService::LoadWithoutPrompt(removed));
    ASSERT_NE(activated, nullptr);
    EXPECT_EQ(activated->Text(), std::nullopt);
    EXPECT_EQ(activated->DocumentTitle(), std::nullopt);

    EXPECT_TRUE(RememberedPaths().empty());
}

TEST_F(FileDataServiceTests, LoadWithoutPromptReadsTheGivenFileAndNothingWithoutOne)
{
    // Without a file the result is null, and the empty host log shows that no picker is opened
    // instead.
    EXPECT_EQ(Run(FileDataService::LoadWithoutPrompt(nullptr)), nullptr);
    EXPECT_TRUE(host->Log().empty());
    EXPECT_TRUE(RememberedPaths().empty());

    auto const path = files.Path() / "activated.txt";
    WriteBytes(path, "from the shell");
    // Loading a given file follows the same rules as loading a picked one: the title comes from
    // the file's name, and the file is remembered once it has been read.
    auto const document = Run(FileDataService::LoadWithoutPrompt(std::make_shared<StorageFile>(path.string())));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Text(), "from the shell");
    EXPECT_EQ(document->DocumentTitle(), "activated.txt");
    EXPECT_EQ(RememberedPaths(), std::vector<std::string> { path.string() });
    EXPECT_TRUE(host->OpenPickers().empty());
}
