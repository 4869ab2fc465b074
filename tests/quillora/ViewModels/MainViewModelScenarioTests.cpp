// The document commands driven as a user would: typing into the text box,
// pressing the command-bar buttons, answering the prompt and the pickers,
// dropping text. Each checks what the user sees (window title, prompt,
// notifications), what lands on disk, and the view model's state.

#include "quillora/ProgramFixture.h"

#include <platform/datatransfer/DataPackage.h>
#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/DragEventArgs.h>
#include <platform/xaml/controls/ContentDialog.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace programtests;
using namespace std::chrono_literals;
using platform::datatransfer::DataPackage;
using platform::datatransfer::StandardDataFormats;
using platform::host::ContentDialogButton;
using platform::host::StatusBarAction;

namespace {

std::vector<std::pair<std::string, std::string>> const saveFailed { { "Save failed", "Please try again" } };
std::vector<std::pair<std::string, std::string>> const saveSucceeded { { "Save successful!", "File saved to your device" } };

// Each test gets its own view model and records the property names it raises, so that the order of
// notifications can be checked as well as the resulting state.
class MainViewModelScenarioTests : public ProgramTest {
protected:
    MainViewModelScenarioTests()
        : viewModel(MakeViewModel())
    {
        // Subscribed after MakeViewModel returns, so changes made while the view model is being
        // built are not recorded. A notification without a name is kept as an empty string.
        viewModel->PropertyChanged([this](auto const&, auto const& e) { raised.push_back(e->PropertyName().value_or("")); });
    }

    // Wraps the package's view in the event arguments that DropText takes.
    std::shared_ptr<platform::xaml::DragEventArgs> Drop(std::shared_ptr<DataPackage> const& package)
    {
        return std::make_shared<platform::xaml::DragEventArgs>(package->GetView());
    }

    std::shared_ptr<MainViewModel> viewModel;
    // Grows from construction on; tests that check one step clear it just before that step.
    std::vector<std::string> raised; // the names the view model raised, in order
};

} // namespace

TEST_F(MainViewModelScenarioTests, NewWithExactlyEmptyTextAsksNothingAndChangesNothing)
{
    // An empty string counts as written back and empty. It differs from the absent text of a new
    // document, for which the next test expects the prompt.
    Type(*viewModel, "");
    auto const before = Capture(*viewModel);

    // No dialog or message is expected, so the wait condition holds from the start.
    Press(viewModel->NewFileCommand(), [] { return true; });

    EXPECT_TRUE(host->Dialogs().empty());
    EXPECT_EQ(Capture(*viewModel), before);
}

TEST_F(MainViewModelScenarioTests, NewOnTextNeverWrittenBackShowsTheUnsavedWorkPrompt)
{
    Answer(ContentDialogResult::None);
    // Waits until the prompt has been shown and closed again; a check for no open dialog alone
    // would already hold before it appears.
    Press(viewModel->NewFileCommand(), [this] { return !host->Dialogs().empty() && host->OpenDialogs().empty(); });

    // Relies on at(), which throws when no prompt was recorded instead of reading past the end.
    auto const request = host->Dialogs().at(0).Request;
    EXPECT_EQ(request.Title, "You have unsaved work");
    EXPECT_EQ(request.Content, "Would you like to save your work?");
    EXPECT_EQ(request.PrimaryButtonText, "Save");
    EXPECT_EQ(request.SecondaryButtonText, "Don't save");
    EXPECT_EQ(request.CloseButtonText, "Cancel");
    EXPECT_EQ(request.DefaultButton, ContentDialogButton::Primary);
    // The icon and the theme are properties of the control, not of the request, so the cast must
    // succeed before they can be read.
    auto const dialog = std::dynamic_pointer_cast<platform::xaml::controls::ContentDialog>(request.Dialog);
    ASSERT_NE(dialog, nullptr);
    // Object::Equals compares the boxed values; comparing the pointers would ask for the very same
    // box.
    EXPECT_TRUE(platform::foundation::Object::Equals(dialog->Tag(), platform::foundation::Box("&#xE11B;")));
    EXPECT_EQ(dialog->RequestedTheme(), platform::xaml::ElementTheme::Default);
}

TEST_F(MainViewModelScenarioTests, NewCancelledOrEscapedChangesNothing)
{
    // Cancel answers the prompt at once. Escape leaves it open first and closes it in a later
    // step, yet both end as None.
    struct Case {
        char const* label;
        bool leftOpenThenClosed;
    };
    for (auto const& testCase : std::vector<Case> { { "Cancel", false }, { "Escape", true } }) {
        SCOPED_TRACE(testCase.label);
        Type(*viewModel, "work in progress");
        auto const before = Capture(*viewModel);

        if (testCase.leftOpenThenClosed)
            host->EnqueueDialogLeftOpen();
        else
            Answer(ContentDialogResult::None);
        // Executed directly, because in the Escape case the command cannot finish until the test
        // closes the dialog.
        viewModel->NewFileCommand()->Execute(nullptr);
        dispatcher->RunUntilIdle();
        if (testCase.leftOpenThenClosed) {
            // Makes sure the command is really waiting at the prompt before Escape is simulated.
            ASSERT_EQ(host->OpenDialogs().size(), 1u);
            host->AnswerDialog(ContentDialogResult::None); // Escape while it is open
            dispatcher->RunUntilIdle();
        }

        EXPECT_TRUE(host->OpenDialogs().empty());
        EXPECT_EQ(Capture(*viewModel), before);
        EXPECT_TRUE(host->SavePickers().empty());
        // The list is never cleared here, so this covers both rounds: neither typing nor a
        // cancelled New raises a change.
        EXPECT_TRUE(raised.empty());
    }
}

TEST_F(MainViewModelScenarioTests, NewDontSaveStartsAnUntitledDocumentAndForgetsTheFile)
{
    // Saving first gives the document a File and a PreviousData. Otherwise a null File afterwards
    // would prove nothing.
    Type(*viewModel, "first");
    PickFile(files.Path() / "first.txt");
    ASSERT_TRUE(Run(viewModel->SaveFileAs()));
    Type(*viewModel, "second, unsaved");
    auto const before = Capture(*viewModel);

    // Drops the names raised by the Save As above, leaving those of New alone.
    raised.clear();
    Answer(ContentDialogResult::Secondary);
    Press(viewModel->NewFileCommand(), [&] { return viewModel->Data() != before.Data; });
    // PreviousData is not raised, which agrees with the check below that it still is the document
    // saved as first.txt.
    EXPECT_EQ(raised, (std::vector<std::string> { "Data", "File" }));

    auto const after = Capture(*viewModel);
    EXPECT_EQ(after.Data->DocumentTitle(), "Untitled");
    EXPECT_EQ(after.Text, std::nullopt);
    EXPECT_EQ(after.File, nullptr);
    EXPECT_EQ(after.PreviousData, before.PreviousData);
    EXPECT_EQ(after.WindowTitle, "Untitled");
    EXPECT_EQ(after.Notifications, before.Notifications);
    EXPECT_EQ(ReadBytes(files.Path() / "first.txt"), "first") << "Don't save wrote the file";
}

TEST_F(MainViewModelScenarioTests, NewSaveWritesTheFileThenStartsAnUntitledDocument)
{
    auto const path = files.Path() / "notes.txt";
    Type(*viewModel, "keep this");
    Answer(ContentDialogResult::Primary);
    PickFile(path);

    // The third title is the last step: "Untitled" at the start, "notes.txt" after the save,
    // "Untitled" for the new document. Waiting for the toast would stop too early.
    Press(viewModel->NewFileCommand(), [this] { return host->WindowTitles().size() == 3; });

    EXPECT_EQ(ReadBytes(path), "keep this");
    EXPECT_EQ(ToastLines(), saveSucceeded);
    auto const after = Capture(*viewModel);
    EXPECT_EQ(after.Data->DocumentTitle(), "Untitled");
    EXPECT_EQ(after.Text, std::nullopt);
    EXPECT_EQ(after.File, nullptr);
    // The saved document stays behind as PreviousData, while Data already is the new, untitled
    // one.
    ASSERT_NE(after.PreviousData, nullptr);
    EXPECT_EQ(after.PreviousData->DocumentTitle(), "notes.txt");
    EXPECT_EQ(after.PreviousData->Text(), "keep this");
    // Fixes the order across all surfaces: the prompt is closed before the picker opens, the
    // picker suggests the current title, and the new document comes only after the save has been
    // reported.
    EXPECT_EQ(host->Log(), (std::vector<std::string> {
                               "title 'Untitled'",
                               "dialog 'You have unsaved work'",
                               "dialog 'You have unsaved work' closed: Primary",
                               "save picker 'Untitled' -> " + path.string(),
                               "title 'notes.txt'",
                               "toast 'Save successful!' / 'File saved to your device'",
                               "title 'Untitled'",
                           }));
}

TEST_F(MainViewModelScenarioTests, NewSaveWithPickerCancelledKeepsTheDocument)
{
    Type(*viewModel, "keep this");
    auto const before = Capture(*viewModel);
    Answer(ContentDialogResult::Primary);
    // A cancelled picker counts as a failed save, so New must stop there and must not discard the
    // text.
    CancelPicker();

    Press(viewModel->NewFileCommand(), [this] { return NotificationCount() == 1; });
    // Gives a New that wrongly continues after the message the chance to show itself before the
    // state is compared.
    dispatcher->RunUntilIdle();

    EXPECT_EQ(ToastLines(), saveFailed);
    auto expected = before;
    expected.Notifications = 1;
    EXPECT_EQ(Capture(*viewModel), expected);
}

TEST_F(MainViewModelScenarioTests, SaveAsInstallsTheSavedDocumentUnderTheFileName)
{
    auto const path = files.Path() / "letter.txt";
    Type(*viewModel, "Dear reader,\r\n\r\nhello.");
    // Holding the old document keeps its address in use, so the later comparison cannot be fooled
    // by a new object at the same place.
    auto const typed = viewModel->Data();
    PickFile(path);

    Press(viewModel->SaveFileAsCommand(), [this] { return NotificationCount() == 1; });

    // File comes first, then Data and PreviousData. The last two end up as the same document, as
    // checked below.
    EXPECT_EQ(raised, (std::vector<std::string> { "File", "Data", "PreviousData" }));
    EXPECT_EQ(ReadBytes(path), "Dear reader,\r\n\r\nhello.");
    auto const after = Capture(*viewModel);
    EXPECT_NE(after.Data, typed);
    EXPECT_EQ(after.Text, "Dear reader,\r\n\r\nhello.");
    EXPECT_EQ(after.Data->DocumentTitle(), "letter.txt");
    EXPECT_EQ(after.PreviousData, after.Data);
    ASSERT_NE(after.File, nullptr);
    EXPECT_EQ(after.File->Path(), path.string());
    EXPECT_EQ(after.WindowTitle, "letter.txt");
    EXPECT_EQ(ToastLines(), saveSucceeded);
}

TEST_F(MainViewModelScenarioTests, SaveAsCancelledReportsAFailedSaveAndChangesNothing)
{
    Type(*viewModel, "text");
    auto const before = Capture(*viewModel);
    CancelPicker();

    EXPECT_FALSE(Run(viewModel->SaveFileAs()));

    // The message is the only difference. Compare OpenCancelledChangesNothingAndSaysNothing, where
    // a cancelled picker stays silent.
    auto expected = before;
    expected.Notifications = 1;
    EXPECT_EQ(Capture(*viewModel), expected);
    EXPECT_EQ(ToastLines(), saveFailed);
    // Nothing may be created before the picker has returned a file.
    EXPECT_TRUE(std::filesystem::is_empty(files.Path()));
}

TEST_F(MainViewModelScenarioTests, SaveButtonShowsTheSavePickerExactlyAsSaveAs)
{
    Type(*viewModel, "text");
    // One cancellation for each of the two buttons; each press shows a picker of its own.
    CancelPicker();
    CancelPicker();

    Press(viewModel->SaveFileCommand(), [this] { return NotificationCount() == 1; });
    Press(viewModel->SaveFileAsCommand(), [this] { return NotificationCount() == 2; });

    auto const pickers = host->SavePickers();
    ASSERT_EQ(pickers.size(), 2u);
    // Field by field, the two requests must agree, so a change to one button's picker must be made
    // to the other's too.
    EXPECT_EQ(pickers[0].Request.SuggestedFileName, pickers[1].Request.SuggestedFileName);
    EXPECT_EQ(pickers[0].Request.SuggestedStartLocation, pickers[1].Request.SuggestedStartLocation);
    EXPECT_EQ(pickers[0].Request.FileTypeChoices, pickers[1].Request.FileTypeChoices);
    EXPECT_EQ(pickers[0].Request.DefaultFileExtension, pickers[1].Request.DefaultFileExtension);
    EXPECT_EQ(ToastLines(), (std::vector<std::pair<std::string, std::string>> { saveFailed[0], saveFailed[0] }));
}

// SaveFile, which no button uses: to the file of the last Save As, no picker, no message.
TEST_F(MainViewModelScenarioTests, SaveFileWritesTheCurrentFileQuietly)
{
    // There is no file yet, so SaveFile falls back to the picker, and its cancellation becomes the
    // result false.
    CancelPicker();
    EXPECT_FALSE(Run(viewModel->SaveFile())) << "without a file it saves as";
    EXPECT_EQ(host->SavePickers().size(), 1u);

    auto const path = files.Path() / "notes.txt";
    PickFile(path);
    ASSERT_TRUE(Run(viewModel->SaveFileAs()));
    Type(*viewModel, "edited");
    // Taken after the edit, so the equality below shows that SaveFile installs no new document,
    // changes no title and sends no message.
    auto const before = Capture(*viewModel);

    EXPECT_TRUE(Run(viewModel->SaveFile()));
    EXPECT_EQ(ReadBytes(path), "edited");
    EXPECT_EQ(Capture(*viewModel), before);
    // Still the two pickers from before: the cancelled one and the one of Save As.
    EXPECT_EQ(host->SavePickers().size(), 2u);
}

TEST_F(MainViewModelScenarioTests, OpenReplacesTheTextWithoutAskingAndKeepsTheSavedFile)
{
    // Save As runs first so that File is set; its remaining unchanged after the open can then be
    // told from its being empty.
    auto const saved = files.Path() / "saved.txt";
    PickFile(saved);
    ASSERT_TRUE(Run(viewModel->SaveFileAs()));
    Type(*viewModel, "unsaved edits");
    auto const opened = files.Path() / "other.txt";
    WriteBytes(opened, "the other file");
    auto const before = Capture(*viewModel);

    PickFile(opened);
    // Cleared so that only the open's own notifications are compared; File must not be among them.
    raised.clear();
    Press(viewModel->LoadFileCommand(), [&] { return viewModel->Data() != before.Data; });
    EXPECT_EQ(raised, (std::vector<std::string> { "Data", "PreviousData" }));

    auto const after = Capture(*viewModel);
    EXPECT_EQ(after.Text, "the other file");
    EXPECT_EQ(after.Data->DocumentTitle(), "other.txt");
    EXPECT_EQ(after.PreviousData, after.Data);
    // The window shows other.txt while File still names saved.txt, so File does not tell which
    // document is on screen.
    EXPECT_EQ(after.File, before.File) << "only Save As sets the file";
    EXPECT_EQ(after.WindowTitle, "other.txt");
    EXPECT_EQ(after.Notifications, before.Notifications);
    EXPECT_TRUE(host->Dialogs().empty());
}

TEST_F(MainViewModelScenarioTests, OpenCancelledChangesNothingAndSaysNothing)
{
    Type(*viewModel, "text");
    auto const before = Capture(*viewModel);
    CancelPicker();

    EXPECT_FALSE(Run(viewModel->LoadFile()));
    // The snapshot includes the message count, so this equality also proves the silence.
    EXPECT_EQ(Capture(*viewModel), before);
}

TEST_F(MainViewModelScenarioTests, DropAppendsTheTextAfterTwoLineFeedsAndKeepsTheTitle)
{
    struct Case {
        char const* label;
        std::optional<std::string> current;
        std::string dropped;
        std::string expected;
    };
    // The result is the current text, two LF and the dropped text: "abc" and "xyz" give 3 + 2 + 3
    // = 8 characters. An absent text counts as empty, the separator stays LF even after CR LF
    // lines, and an empty drop still adds it.
    std::vector<Case> const cases {
        { "onto text", "abc", "xyz", "abc\n\nxyz" },
        { "onto a text never written back", std::nullopt, "xyz", "\n\nxyz" },
        { "onto CR LF text", "a\r\nb", "c", "a\r\nb\n\nc" },
        { "empty drop", "abc", "", "abc\n\n" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Set on the document itself, as one case needs an absent text and not an empty one.
        viewModel->Data()->Text(testCase.current);
        auto const before = Capture(*viewModel);
        auto const package = std::make_shared<DataPackage>();
        package->SetText(testCase.dropped);

        // Clears what the previous round raised, so each drop must raise Data exactly once and
        // nothing else.
        raised.clear();
        EXPECT_TRUE(Run(viewModel->DropText(Drop(package))));
        EXPECT_EQ(raised, std::vector<std::string> { "Data" });

        auto const after = Capture(*viewModel);
        // A drop installs a new document object instead of changing the current one; title, file
        // and previous document carry over.
        EXPECT_NE(after.Data, before.Data);
        EXPECT_EQ(after.Text, testCase.expected);
        EXPECT_EQ(after.Data->DocumentTitle(), before.Data->DocumentTitle());
        EXPECT_EQ(after.PreviousData, before.PreviousData);
        EXPECT_EQ(after.File, before.File);
        EXPECT_EQ(after.WindowTitle, before.WindowTitle);
        EXPECT_EQ(after.Notifications, before.Notifications);
    }
}

TEST_F(MainViewModelScenarioTests, DropWithoutTextChangesNothing)
{
    Type(*viewModel, "abc");
    auto const before = Capture(*viewModel);
    // The package does hold data, but in the storage-items format only. The second call below
    // covers a package with nothing in it.
    auto const package = std::make_shared<DataPackage>();
    package->SetData(StandardDataFormats::StorageItems(), platform::foundation::Box("/home/user/file.txt"));

    EXPECT_FALSE(Run(viewModel->DropText(Drop(package))));
    EXPECT_FALSE(Run(viewModel->DropText(Drop(std::make_shared<DataPackage>()))));
    EXPECT_EQ(Capture(*viewModel), before);
}

// On the phone profile the messages go to the status bar, which the two saves share.
TEST_F(MainViewModelScenarioTests, TwoSavesWithinThreeSecondsShareTheStatusBar)
{
    host->SetHasStatusBar(true);
    // Status bar records carry points in time, so the start is kept to turn them into offsets.
    auto const start = dispatcher->Now();
    Type(*viewModel, "text");

    PickFile(files.Path() / "a.txt");
    ASSERT_TRUE(Run(viewModel->SaveFileAs()));
    // Puts the second message at 1 s, while the first is still showing.
    dispatcher->AdvanceBy(1s);
    CancelPicker();
    ASSERT_FALSE(Run(viewModel->SaveFileAs()));
    EXPECT_EQ(host->StatusBarText(), "Save failed") << "the second message replaces the first";
    // The clock is now at 3 s, where the first message's own timer fires. It hides the bar
    // although the second message has been up for only 2 s.
    dispatcher->AdvanceBy(2s);
    EXPECT_EQ(host->StatusBarText(), std::nullopt) << "hidden three seconds after the first show";
    // Lets the second timer, due at 1 s + 3 s = 4 s, run as well.
    dispatcher->AdvanceBy(5s);

    std::vector<std::pair<std::string, std::chrono::nanoseconds>> seen;
    for (auto const& record : host->StatusBar())
        seen.emplace_back(record.Action == StatusBarAction::Show ? "show " + record.Text : "hide", record.At - start);
    // Two shows and two hides: the second show does not cancel the first timer, and the second
    // hide finds a bar that is already empty.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::chrono::nanoseconds>> {
                        { "show Save successful!", 0s }, { "show Save failed", 1s }, { "hide", 3s }, { "hide", 4s } }));
    EXPECT_TRUE(host->Toasts().empty());
}

// A failure that is not the file's (here: a picker nobody can answer) is not
// caught: it reaches the unhandled-exception path instead of vanishing.
TEST_F(MainViewModelScenarioTests, FailureOtherThanIOReachesTheUnhandledPath)
{
    Type(*viewModel, "text");
    auto const before = Capture(*viewModel);

    // No answer is queued for the picker, so the command fails there. Press would wait for an
    // outcome that never comes.
    viewModel->SaveFileAsCommand()->Execute(nullptr);
    dispatcher->RunUntilIdle();

    // Takes the errors out of the dispatcher, as the fixture fails a test that leaves any behind.
    auto const errors = dispatcher->TakeUnhandledExceptions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(errors[0]), platform::foundation::InvalidOperationException);
    // The count is unchanged too, so this failure is not reported to the user as "Save failed".
    EXPECT_EQ(Capture(*viewModel), before);
}

// The page may drop the view model while the picker is open: the save still
// completes, and then the view model goes.
TEST_F(MainViewModelScenarioTests, SaveCompletesWhenThePageDropsTheViewModelDuringThePicker)
{
    auto const path = files.Path() / "notes.txt";
    Type(*viewModel, "still saved");
    PickFile(path);
    viewModel->SaveFileAsCommand()->Execute(nullptr);
    // A weak pointer observes the view model without keeping it alive.
    std::weak_ptr<MainViewModel> const weak = viewModel;
    // Gives up the test's own reference after the command has started; from here on the running
    // save must keep what it needs alive.
    viewModel.reset();

    // The 30 seconds are only an upper limit; the pump stops as soon as the message arrives.
    dispatcher->PumpUntil([this] { return NotificationCount() == 1; }, 30s);

    EXPECT_EQ(ReadBytes(path), "still saved");
    EXPECT_EQ(ToastLines(), saveSucceeded);
    EXPECT_EQ(host->WindowTitle(), "notes.txt");
    // Once the save is done no reference may remain, or each closed page would leave its view
    // model in memory.
    EXPECT_TRUE(weak.expired());
}
