/*
 * Checks the save picker: which settings reach the host, how the chosen path becomes a file, and
 * how a missing extension is completed. The tests queue the host's answer, start the picker and
 * run the operation to its end. The settings are fixed when picking starts, while the extension is
 * completed after the host has answered. The list of file type choices is also tested by itself,
 * for its order and its check of extensions.
 */
#include "../../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/storage/pickers/FileSavePicker.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::host;
using namespace platform::storage;
using namespace platform::storage::pickers;

namespace {

class FileSavePickerTests : public platformtests::HostedTest {
protected:
    static std::shared_ptr<FileSavePicker> TextPicker()
    {
        // A new picker for each call, so a test can change its settings without affecting another
        // showing.
        auto picker = std::make_shared<FileSavePicker>();
        picker->SuggestedStartLocation(PickerLocationId::DocumentsLibrary);
        picker->FileTypeChoices().Insert("Text Documents", { ".txt" });
        picker->DefaultFileExtension(".txt");
        picker->SuggestedFileName("Untitled");
        return picker;
    }
};

} // namespace

TEST_F(FileSavePickerTests, TheHostGetsEverySetting)
{
    auto const picker = TextPicker();
    picker->FileTypeChoices().Insert("Markdown", { ".md", ".markdown" });
    // The cancel just ends the showing; the host has recorded the request by then, and the result
    // is of no interest.
    host->EnqueuePickerCancel();
    Run(picker->PickSaveFileAsync());

    ASSERT_EQ(host->SavePickers().size(), 1u);
    auto const request = host->SavePickers()[0].Request;
    EXPECT_EQ(request.SuggestedStartLocation, PickerLocationId::DocumentsLibrary);
    // Choices arrive in the order of their insertion, not sorted by name: "Markdown" would
    // otherwise come first.
    EXPECT_EQ(request.FileTypeChoices,
        (std::vector<FileTypeChoice> { { "Text Documents", { ".txt" } }, { "Markdown", { ".md", ".markdown" } } }));
    EXPECT_EQ(request.DefaultFileExtension, ".txt");
    EXPECT_EQ(request.SuggestedFileName, "Untitled");
}

TEST_F(FileSavePickerTests, AnAbsentSuggestedNameIsTheEmptyName)
{
    auto const picker = TextPicker();
    // The setting is optional but the host's request has a plain string, so an absent name has to
    // arrive as "".
    picker->SuggestedFileName(std::nullopt);
    host->EnqueuePickerCancel();
    Run(picker->PickSaveFileAsync());
    ASSERT_EQ(host->SavePickers().size(), 1u);
    EXPECT_EQ(host->SavePickers()[0].Request.SuggestedFileName, "");
}

TEST_F(FileSavePickerTests, CancelGivesNoFile)
{
    host->EnqueuePickerCancel();
    auto const picked = TextPicker()->PickSaveFileAsync();
    EXPECT_FALSE(picked.IsDone()) << "the picker's answer comes later";
    // A cancel is an ordinary result, a null file, and not an exception.
    EXPECT_EQ(Run(picked), nullptr);
}

TEST_F(FileSavePickerTests, ThePickedFileNeedNotExist)
{
    auto const path = dataRoot / "new notes.txt";
    host->EnqueuePickedFile(path);
    auto const file = Run(TextPicker()->PickSaveFileAsync());
    ASSERT_NE(file, nullptr);
    // Unlike the open picker, a path with no file behind it is a good answer here, since the file
    // is usually about to be made.
    EXPECT_EQ(file->Path(), path);
    EXPECT_EQ(file->Name(), "new notes.txt");
    EXPECT_FALSE(std::filesystem::exists(path)) << "picking writes nothing";
}

TEST_F(FileSavePickerTests, ANameWithoutATypeGetsTheDefaultExtension)
{
    struct Case {
        std::string picked;
        std::string defaultExtension;
        std::string expected;
    };
    // A name without a type gets the default extension. Trailing dots are removed first: "notes.."
    // becomes "notes" and then "notes.txt". A leading dot does not begin a type, and just the last
    // path component counts. A default of "txt" gets its dot added, while an empty default leaves
    // the name alone.
    Case const cases[] = {
        { "/home/u/notes", ".txt", "/home/u/notes.txt" },
        { "/home/u/notes.md", ".txt", "/home/u/notes.md" },
        { "/home/u/notes.txt", ".txt", "/home/u/notes.txt" },
        { "/home/u/archive.tar.gz", ".txt", "/home/u/archive.tar.gz" },
        { "/home/u/notes.", ".txt", "/home/u/notes.txt" }, // completed, not doubled
        { "/home/u/notes..", ".txt", "/home/u/notes.txt" },
        { "/home/u/.bashrc", ".txt", "/home/u/.bashrc" }, // a dotfile is a whole name
        { "/home/u/.config.bak", ".txt", "/home/u/.config.bak" },
        { "/home/u/v1.2/notes", ".txt", "/home/u/v1.2/notes.txt" }, // a dot in the folder is no type
        { "/home/u/notes", "txt", "/home/u/notes.txt" },
        { "/home/u/notes", "", "/home/u/notes" },
    };
    for (auto const& [picked, defaultExtension, expected] : cases) {
        SCOPED_TRACE(picked + " with '" + defaultExtension + "'");
        auto const picker = TextPicker();
        picker->DefaultFileExtension(defaultExtension);
        // These paths lie outside the data root and need not exist, since the picker works on the
        // name alone.
        host->EnqueuePickedFile(picked);
        auto const file = Run(picker->PickSaveFileAsync());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Path(), expected);
    }
}

TEST_F(FileSavePickerTests, ChangingTheSettingsDuringAShowingDoesNotChangeIt)
{
    auto const picker = TextPicker();
    host->EnqueuePickedFile("/home/u/notes");
    auto const picked = picker->PickSaveFileAsync();
    // The showing has started but has no answer yet. If the extension were read when the answer
    // comes, the result would be "/home/u/notes.md".
    picker->DefaultFileExtension(".md");
    EXPECT_EQ(Run(picked)->Path(), "/home/u/notes.txt");
}

TEST_F(FileSavePickerTests, FileTypeChoicesKeepTheirOrderAndCheckTheirExtensions)
{
    FileTypeChoiceList choices;
    choices.Insert("Text Documents", { ".txt" });
    choices.Insert("Markdown", { ".md" });
    // A name is a unique key: inserting it again replaces its extensions, so the size stays 2 and
    // "Markdown" stays second.
    choices.Insert("Text Documents", { ".txt", ".text" });
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices.begin()->Name, "Text Documents") << "replacing keeps the place";
    EXPECT_EQ(choices.Lookup("Text Documents"), (std::vector<std::string> { ".txt", ".text" }));
    EXPECT_THROW(choices.Lookup("Images"), ArgumentOutOfRangeException);

    // An extension needs a leading dot with something after it, and neither a wildcard nor a
    // slash. The open picker's "*" is therefore refused here.
    for (std::string const bad : { "txt", ".", "", "*", ".t*t", "./txt" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(choices.Insert("Bad", { bad }), ArgumentException);
    }
    // The check comes before the insertion, so a refused choice leaves no entry behind.
    EXPECT_FALSE(choices.HasKey("Bad"));
}
