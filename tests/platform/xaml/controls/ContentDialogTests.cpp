/*
 * Tests how ContentDialog shows itself through the scripted test host and how its asynchronous
 * result comes back. A test queues the host's answer first, calls ShowAsync, and lets Run drive
 * the operation to its result; a dialog may also be left open and ended by Hide or AnswerDialog.
 * The tests share one rule, that a single dialog may be open at a time, and check when that slot
 * is taken and when it is freed.
 */
#include "../../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/controls/ContentDialog.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml;
using namespace platform::xaml::controls;

namespace {

class ContentDialogTests : public platformtests::HostedTest {
protected:
    // Builds a fresh dialog on each call. The title can be varied because the host's log
    // identifies dialogs by it.
    static std::shared_ptr<ContentDialog> Prompt(std::string title = "You have unsaved work")
    {
        auto dialog = std::make_shared<ContentDialog>();
        dialog->Content(Box("Would you like to save your work?"));
        dialog->Title(Box(std::move(title)));
        dialog->Tag(Box("&#xE11B;"));
        dialog->PrimaryButtonText("Save");
        dialog->SecondaryButtonText("Don't save");
        dialog->CloseButtonText("Cancel");
        dialog->DefaultButton(ContentDialogButton::Primary);
        return dialog;
    }

    // A refusal is delivered through the operation, not thrown by ShowAsync itself, so it surfaces
    // when GetResults is called. The ASSERT returns from this helper first if the operation is
    // still pending.
    static void ExpectRefused(IAsyncOperation<ContentDialogResult> const& operation)
    {
        ASSERT_TRUE(operation.IsDone()) << "a refusal needs no wait";
        try {
            operation.GetResults();
            ADD_FAILURE() << "the second dialog was shown";
        } catch (InvalidOperationException const& error) {
            EXPECT_STREQ(error.what(), "Only a single ContentDialog can be open at any time.");
        }
    }
};

// Waits for one dialog, then opens the next from its continuation.
IAsyncOperation<ContentDialogResult> ShowOneAfterTheOther(
    std::shared_ptr<ContentDialog> first, std::shared_ptr<ContentDialog> second)
{
    // The first result is dropped; what matters is the moment of resumption. If the slot were
    // still taken here, the second ShowAsync would be refused and its exception would leave this
    // coroutine. The dialogs are passed by value so that they stay alive across the suspensions.
    co_await first->ShowAsync();
    ContentDialogResult const result = co_await second->ShowAsync();
    co_return result;
}

} // namespace

TEST_F(ContentDialogTests, TheHostGetsTheTextsAndTheDialog)
{
    // The answer has to be queued before ShowAsync. Even so, the operation stays pending until Run
    // lets it finish.
    host->EnqueueDialogResult(ContentDialogResult::Primary);
    auto const dialog = Prompt();
    auto const showing = dialog->ShowAsync();
    EXPECT_FALSE(showing.IsDone());
    // ShowingId is nonzero while the dialog is open and returns to 0 once it closes, as the last
    // check confirms.
    EXPECT_NE(dialog->ShowingId(), 0u);
    EXPECT_EQ(Run(showing), ContentDialogResult::Primary);

    auto const dialogs = host->Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    auto const& request = dialogs[0].Request;
    EXPECT_NE(request.Id, 0u);
    EXPECT_EQ(request.Title, "You have unsaved work");
    EXPECT_EQ(request.Content, "Would you like to save your work?");
    EXPECT_EQ(request.PrimaryButtonText, "Save");
    EXPECT_EQ(request.SecondaryButtonText, "Don't save");
    EXPECT_EQ(request.CloseButtonText, "Cancel");
    EXPECT_EQ(request.DefaultButton, ContentDialogButton::Primary);
    EXPECT_EQ(request.Dialog, dialog);
    EXPECT_EQ(dialog->ShowingId(), 0u) << "closed";
}

TEST_F(ContentDialogTests, TitleAndContentThatAreNotTextShowEmpty)
{
    host->EnqueueDialogResult(ContentDialogResult::None);
    auto const dialog = std::make_shared<ContentDialog>();
    // A dialog object as title and a boxed integer as content: neither holds a string, so the host
    // receives empty text and no error is raised.
    dialog->Title(std::make_shared<ContentDialog>());
    dialog->Content(Box(42));
    Run(dialog->ShowAsync());
    ASSERT_EQ(host->Dialogs().size(), 1u);
    EXPECT_EQ(host->Dialogs()[0].Request.Title, "");
    EXPECT_EQ(host->Dialogs()[0].Request.Content, "");
    EXPECT_EQ(host->Dialogs()[0].Request.DefaultButton, ContentDialogButton::None);
}

TEST_F(ContentDialogTests, ShowAsyncYieldsTheButtonPressed)
{
    for (auto const result : { ContentDialogResult::Primary, ContentDialogResult::Secondary, ContentDialogResult::None }) {
        SCOPED_TRACE(static_cast<int>(result));
        host->EnqueueDialogResult(result);
        EXPECT_EQ(Run(Prompt()->ShowAsync()), result);
    }
}

TEST_F(ContentDialogTests, HideClosesTheShowingWithNone)
{
    // No answer will come from the host. Running the dispatcher until it is idle shows that the
    // operation is waiting for a close, not for queued work.
    host->EnqueueDialogLeftOpen();
    auto const dialog = Prompt();
    auto const showing = dialog->ShowAsync();
    dispatcher->RunUntilIdle();
    EXPECT_FALSE(showing.IsDone());

    dialog->Hide();
    // Hide completes the operation before it returns; the dispatcher is not run in between.
    ASSERT_TRUE(showing.IsDone());
    EXPECT_EQ(showing.GetResults(), ContentDialogResult::None);
    ASSERT_EQ(host->Dialogs().size(), 1u);
    EXPECT_TRUE(host->Dialogs()[0].Hidden);

    // Covers two cases against one snapshot of the log: a dialog that has already closed and one
    // that was never shown.
    auto const log = host->Log();
    dialog->Hide();
    Prompt()->Hide();
    EXPECT_EQ(host->Log(), log) << "hiding a dialog that is not shown asks nothing of the host";
}

TEST_F(ContentDialogTests, OnlyOneDialogIsOpenAtATime)
{
    host->EnqueueDialogLeftOpen();
    auto const first = Prompt("first");
    auto const showing = first->ShowAsync();

    // The slot refuses another dialog and equally a second showing of the one already open.
    ExpectRefused(Prompt("second")->ShowAsync());
    ExpectRefused(first->ShowAsync());
    EXPECT_EQ(host->Dialogs().size(), 1u) << "the refused ones never reached the host";

    host->AnswerDialog(ContentDialogResult::Secondary);
    EXPECT_EQ(Run(showing), ContentDialogResult::Secondary);
    // Once the first dialog is answered and its result collected, a new one is accepted, so the
    // earlier refusals left nothing behind.
    host->EnqueueDialogResult(ContentDialogResult::Primary);
    EXPECT_EQ(Run(Prompt("third")->ShowAsync()), ContentDialogResult::Primary);
}

TEST_F(ContentDialogTests, TheNextDialogMayOpenAsSoonAsTheFirstHasClosed)
{
    // Both answers are queued up front, in order, because the second dialog opens while Run is
    // still driving the coroutine.
    host->EnqueueDialogResult(ContentDialogResult::Primary);
    host->EnqueueDialogResult(ContentDialogResult::Secondary);
    EXPECT_EQ(Run(ShowOneAfterTheOther(Prompt("first"), Prompt("second"))), ContentDialogResult::Secondary);
    EXPECT_EQ(host->Log(),
        (std::vector<std::string> {
            "dialog 'first'", "dialog 'first' closed: Primary", "dialog 'second'", "dialog 'second' closed: Secondary" }));
}

TEST_F(ContentDialogTests, AHostThatFailsFreesTheSlot)
{
    // No scripted answer: the host refuses the dialog.
    auto const failed = Prompt()->ShowAsync();
    // The host's failure is also carried by a finished operation and rethrown by GetResults.
    ASSERT_TRUE(failed.IsDone());
    EXPECT_THROW(failed.GetResults(), InvalidOperationException);

    // This showing would be refused if the failed one had kept the slot.
    host->EnqueueDialogResult(ContentDialogResult::Primary);
    EXPECT_EQ(Run(Prompt()->ShowAsync()), ContentDialogResult::Primary);
}
