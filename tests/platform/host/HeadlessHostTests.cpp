#include <platform/foundation/Exceptions.h>
#include <platform/host/HeadlessHost.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::host;
using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

namespace {

class HeadlessHostTests : public testsupport::HeadlessTest {
protected:
    // GoogleTest builds a new fixture for each test, so the script and the records start empty
    // every time.
    std::shared_ptr<HeadlessHost> host = std::make_shared<HeadlessHost>();

    static FileSavePickerRequest SaveRequest(std::string suggestedName)
    {
        FileSavePickerRequest request;
        request.SuggestedStartLocation = PickerLocationId::DocumentsLibrary;
        request.FileTypeChoices.push_back({ "Text Documents", { ".txt" } });
        request.DefaultFileExtension = ".txt";
        request.SuggestedFileName = std::move(suggestedName);
        return request;
    }

    static ContentDialogRequest Dialog(std::string title)
    {
        ContentDialogRequest request;
        // Each request takes a new id, because hiding a dialog goes by id and two dialogs can be
        // open at once.
        request.Id = Host::NewDialogId();
        request.Title = std::move(title);
        request.Content = "Would you like to save your work?";
        request.PrimaryButtonText = "Save";
        request.SecondaryButtonText = "Don't save";
        request.CloseButtonText = "Cancel";
        request.DefaultButton = ContentDialogButton::Primary;
        return request;
    }
};

} // namespace

TEST_F(HeadlessHostTests, PickersTakeScriptedAnswersInOrderAndRecordTheirSettings)
{
    // Save and open pickers draw on one queue: the first two answers go to the save pickers below
    // and the third to the open picker.
    host->EnqueuePickedFile("/tmp/notes.txt");
    host->EnqueuePickerCancel();
    host->EnqueuePickedFile("/tmp/open.txt");

    auto const saved = host->PickSaveFileAsync(SaveRequest("Untitled"));
    EXPECT_FALSE(saved.IsDone()) << "the answer comes after the call, as a person's would";
    EXPECT_EQ(Run(saved), std::optional<std::string>("/tmp/notes.txt"));
    EXPECT_EQ(Run(host->PickSaveFileAsync(SaveRequest(""))), std::nullopt);

    FileOpenPickerRequest open;
    open.SuggestedStartLocation = PickerLocationId::DocumentsLibrary;
    open.ViewMode = PickerViewMode::List;
    open.FileTypeFilter = { "*" };
    EXPECT_EQ(Run(host->PickSingleFileAsync(open)), std::optional<std::string>("/tmp/open.txt"));

    auto const saves = host->SavePickers();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].Request.SuggestedStartLocation, PickerLocationId::DocumentsLibrary);
    EXPECT_EQ(saves[0].Request.FileTypeChoices, (std::vector<FileTypeChoice> { { "Text Documents", { ".txt" } } }));
    EXPECT_EQ(saves[0].Request.DefaultFileExtension, ".txt");
    EXPECT_EQ(saves[0].Request.SuggestedFileName, "Untitled");
    EXPECT_EQ(saves[0].Answer, std::optional<std::string>("/tmp/notes.txt"));
    EXPECT_EQ(saves[1].Answer, std::nullopt);
    auto const opens = host->OpenPickers();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].Request.ViewMode, PickerViewMode::List);
    EXPECT_EQ(opens[0].Request.FileTypeFilter, Strings { "*" });
    // Three answers were queued and three pickers shown, so nothing may be left over for a later
    // question.
    EXPECT_EQ(host->PendingPickerAnswers(), 0u);
    EXPECT_EQ(host->Log(), (Strings { "save picker 'Untitled' -> /tmp/notes.txt", "save picker '' -> cancel",
                               "open picker -> /tmp/open.txt" }));
}

TEST_F(HeadlessHostTests, AnEmptyScriptFailsNamingTheQuestionAndRecordsNothing)
{
    // The text in mentions must appear in the error, so that a failing test tells which question
    // had no answer.
    struct Case {
        char const* name;
        std::function<void()> ask;
        char const* mentions;
    };
    // The operations returned are thrown away, so the exception has to come from the call itself
    // and not from awaiting its result.
    Case const cases[] = {
        { "save picker", [&] { (void)host->PickSaveFileAsync(SaveRequest("notes.txt")); }, "save picker (suggested file name 'notes.txt')" },
        { "open picker", [&] { (void)host->PickSingleFileAsync({}); }, "open picker" },
        { "dialog", [&] { (void)host->ShowContentDialogAsync(Dialog("You have unsaved work")); }, "'You have unsaved work'" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.ask();
            ADD_FAILURE() << "answered without a script";
        } catch (InvalidOperationException const& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
        }
    }
    // A question that failed must leave no trace, or later checks of the records would count it.
    EXPECT_TRUE(host->SavePickers().empty());
    EXPECT_TRUE(host->OpenPickers().empty());
    EXPECT_TRUE(host->Dialogs().empty());
    EXPECT_TRUE(host->Log().empty());
}

TEST_F(HeadlessHostTests, DialogsCloseWithTheScriptedButton)
{
    // The answer is queued before the dialog is shown; without it the show call would throw, as
    // the empty script test proves.
    host->EnqueueDialogResult(ContentDialogResult::Secondary);
    auto const request = Dialog("You have unsaved work");
    auto const shown = host->ShowContentDialogAsync(request);
    EXPECT_FALSE(shown.IsDone());
    ASSERT_EQ(host->OpenDialogs().size(), 1u) << "open until the person answers";
    EXPECT_EQ(Run(shown), ContentDialogResult::Secondary);

    auto const dialogs = host->Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    // The record keeps the id of the request, which ties it to the dialog the caller showed.
    EXPECT_EQ(dialogs[0].Request.Id, request.Id);
    EXPECT_EQ(dialogs[0].Request.Content, "Would you like to save your work?");
    EXPECT_EQ(dialogs[0].Request.PrimaryButtonText, "Save");
    EXPECT_EQ(dialogs[0].Request.SecondaryButtonText, "Don't save");
    EXPECT_EQ(dialogs[0].Request.CloseButtonText, "Cancel");
    EXPECT_EQ(dialogs[0].Request.DefaultButton, ContentDialogButton::Primary);
    EXPECT_EQ(dialogs[0].Result, ContentDialogResult::Secondary);
    EXPECT_FALSE(dialogs[0].Hidden);
    EXPECT_TRUE(host->OpenDialogs().empty());
}

TEST_F(HeadlessHostTests, ADialogLeftOpenEndsWhenAnsweredOrHidden)
{
    // These script entries let a dialog be shown without any answer coming, so even running the
    // dispatcher until idle leaves both operations pending.
    host->EnqueueDialogLeftOpen();
    host->EnqueueDialogLeftOpen();
    auto const first = host->ShowContentDialogAsync(Dialog("Settings"));
    auto const secondRequest = Dialog("About");
    auto const second = host->ShowContentDialogAsync(secondRequest);
    dispatcher->RunUntilIdle();
    EXPECT_FALSE(first.IsDone());
    EXPECT_FALSE(second.IsDone());

    host->AnswerDialog(ContentDialogResult::Primary); // the one shown last
    // Answering completes the operation at once; the dispatcher is not run in between.
    ASSERT_TRUE(second.IsDone());
    EXPECT_EQ(second.GetResults(), ContentDialogResult::Primary);
    EXPECT_FALSE(first.IsDone());

    // About has just closed, so Settings is the only open dialog and stands at index 0. Hiding it
    // ends its operation with None.
    host->HideContentDialog(host->OpenDialogs().at(0).Request.Id);
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(first.GetResults(), ContentDialogResult::None);

    host->HideContentDialog(secondRequest.Id); // already closed: left alone
    auto const dialogs = host->Dialogs();
    EXPECT_TRUE(dialogs[0].Hidden);
    // Dialogs() keeps closed dialogs in the order they were shown, so index 1 is About. The late
    // hide must neither replace its Primary result nor mark it hidden.
    EXPECT_EQ(dialogs[1].Result, ContentDialogResult::Primary);
    EXPECT_FALSE(dialogs[1].Hidden);
    // With no dialog open there is nothing to answer, which is an error and not silently ignored.
    EXPECT_THROW(host->AnswerDialog(ContentDialogResult::Primary), InvalidOperationException);
    // A dialog logs one line when shown and one when it ends. The hide of the closed dialog adds
    // none, which leaves four lines.
    EXPECT_EQ(host->Log(), (Strings { "dialog 'Settings'", "dialog 'About'", "dialog 'About' closed: Primary",
                               "dialog 'Settings' hidden" }));
}

TEST_F(HeadlessHostTests, AHideBeforeTheScriptedPressWins)
{
    host->EnqueueDialogResult(ContentDialogResult::Primary);
    auto const request = Dialog("What's new");
    auto const shown = host->ShowContentDialogAsync(request);
    // The dispatcher has not run since the dialog was shown, so the scripted Primary is still
    // waiting when the hide arrives.
    host->HideContentDialog(request.Id);
    EXPECT_EQ(Run(shown), ContentDialogResult::None);
    // Gives the scripted press its chance to run, to show that it does not change a dialog that
    // has already ended.
    dispatcher->RunUntilIdle();
    auto const dialogs = host->Dialogs();
    EXPECT_EQ(dialogs.at(0).Result, ContentDialogResult::None);
    EXPECT_TRUE(dialogs.at(0).Hidden);
}

TEST_F(HeadlessHostTests, DisplaysAreRecordedWithTheirTimes)
{
    EXPECT_FALSE(host->HasStatusBar());
    host->SetHasStatusBar(true);
    EXPECT_TRUE(host->HasStatusBar());

    host->ShowToast({ "Save successful!", "File saved to your device" });
    // Read just before the bar is shown, so the first record must carry exactly this time.
    auto const start = dispatcher->Now();
    host->ShowStatusBarProgress("Save failed");
    EXPECT_EQ(host->StatusBarText(), std::optional<std::string>("Save failed"));
    // Moves the dispatcher's clock by hand, so the two records lie exactly three seconds apart
    // without a real wait.
    dispatcher->AdvanceBy(3s);
    host->HideStatusBarProgress();
    EXPECT_EQ(host->StatusBarText(), std::nullopt);
    // Until a title is set there is none, which is distinct from an empty one.
    EXPECT_EQ(host->WindowTitle(), std::nullopt);
    host->SetWindowTitle("Untitled");
    host->SetWindowTitle("notes.txt");

    EXPECT_EQ(host->Toasts(), (std::vector<ToastRequest> { { "Save successful!", "File saved to your device" } }));
    auto const bar = host->StatusBar();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].Action, StatusBarAction::Show);
    EXPECT_EQ(bar[0].Text, "Save failed");
    EXPECT_EQ(bar[0].At, start);
    EXPECT_EQ(bar[1].Action, StatusBarAction::Hide);
    EXPECT_EQ(bar[1].At - bar[0].At, 3s);
    // Every title set is kept in order, while WindowTitle gives just the latest.
    EXPECT_EQ(host->WindowTitles(), (Strings { "Untitled", "notes.txt" }));
    EXPECT_EQ(host->WindowTitle(), std::optional<std::string>("notes.txt"));
    EXPECT_EQ(host->Log(), (Strings { "toast 'Save successful!' / 'File saved to your device'",
                               "status bar show 'Save failed'", "status bar hide", "title 'Untitled'",
                               "title 'notes.txt'" }));
}

TEST(HostTests, CurrentIsTheHostSetAndScopesRestoreTheOneBefore)
{
    // The current host is static state, so it is cleared first and the throw does not depend on
    // what ran before.
    Host::SetCurrent(nullptr);
    EXPECT_THROW(Host::Current(), InvalidOperationException);
    auto const outer = std::make_shared<HeadlessHost>();
    auto const inner = std::make_shared<HeadlessHost>();
    {
        Host::CurrentScope const outerScope(outer);
        EXPECT_EQ(&Host::Current(), outer.get());
        {
            // Scopes nest: the end of the inner one brings back outer, and the end of the outer
            // one brings back the null set at the start.
            Host::CurrentScope const innerScope(inner);
            EXPECT_EQ(&Host::Current(), inner.get());
        }
        EXPECT_EQ(Host::CurrentShared(), outer);
    }
    // CurrentShared reports the lack of a host as null, where Current throws.
    EXPECT_EQ(Host::CurrentShared(), nullptr);
}
