// The editor's commands that leave the document alone: the test page, the
// settings dialog and the about dialog, from the view model and from the
// command bar's buttons.

#include "quillora/Views/SettingsDialogTestApplication.h"

#include <quillora/ViewModels/MainViewModel.h>
#include <quillora/Views/AboutDialog.h>
#include <quillora/Views/XamlPlayground.h>

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/input/UserInput.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace settingsdialogtests;
using platform::xaml::input::ICommand;
using platform::xaml::input::UserInput;
using Quillora::ViewModels::MainViewModel;
using Quillora::Views::AboutDialog;
using Quillora::Views::XamlPlayground;

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own.
class MainViewModelDialogCommandsTests : public SettingsDialogTest { };

struct CommandCase {
    char const* name;
    // A function instead of a stored command, because each test has its own view model and the
    // command is made only when first read.
    std::function<std::shared_ptr<ICommand>(MainViewModel&)> read;
};

// The order matters: later tests pick the settings command as index 1 and the about command as
// index 2.
CommandCase const commands[] {
    { "PlaygroundCommand", [](MainViewModel& viewModel) { return viewModel.PlaygroundCommand(); } },
    { "SettingsCommand", [](MainViewModel& viewModel) { return viewModel.SettingsCommand(); } },
    { "AboutCommand", [](MainViewModel& viewModel) { return viewModel.AboutCommand(); } },
};

} // namespace

TEST_F(MainViewModelDialogCommandsTests, EachCommandIsMadeOnFirstReadAndCanAlwaysExecute)
{
    auto const viewModel = MakeViewModel();
    for (auto const& c : commands) {
        SCOPED_TRACE(c.name);
        auto const first = c.read(*viewModel);
        ASSERT_TRUE(first);
        // The second read returns the very same object, so a button bound earlier and a later
        // caller share one command.
        EXPECT_EQ(c.read(*viewModel), first);
        EXPECT_TRUE(first->CanExecute(nullptr));
    }
    EXPECT_NE(viewModel->SettingsCommand(), viewModel->AboutCommand());
}

TEST_F(MainViewModelDialogCommandsTests, TheEditorsButtonsCarryTheViewModelsCommands)
{
    auto const page = ShowEditor();
    auto const viewModel = page->ViewModel();
    struct Case {
        char const* button;
        std::shared_ptr<ICommand> command;
    };
    // Reading the commands here does not make new ones, so comparing pointers shows that the
    // buttons hold the view model's own objects.
    for (auto const& c : { Case { "cbtnPlayground", viewModel->PlaygroundCommand() },
             Case { "cbtnSettings", viewModel->SettingsCommand() }, Case { "cbtnAbout", viewModel->AboutCommand() } }) {
        SCOPED_TRACE(c.button);
        auto const button = std::dynamic_pointer_cast<controls::AppBarButton>(page->FindName(c.button));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->Command(), c.command);
    }
}

TEST_F(MainViewModelDialogCommandsTests, SettingsAndAboutReturnAtOnceAndShowANewDialogEachTime)
{
    struct Case {
        char const* name;
        std::function<std::shared_ptr<ICommand>(MainViewModel&)> read;
        // A reference is enough, since the static type objects outlive the test.
        platform::foundation::Type const& dialogType;
    };
    Case const cases[] {
        { "settings", commands[1].read, SettingsDialog::StaticType() },
        { "about", commands[2].read, AboutDialog::StaticType() },
    };
    auto const viewModel = MakeViewModel();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both dialogs are kept until the comparison at the end. If the first were freed, the
        // second could get the same address and look like a reused dialog.
        std::shared_ptr<platform::xaml::controls::ContentDialog> shown[2];
        for (auto& dialog : shown) {
            // Prepares the host to leave the coming dialog open, so only the Hide below ends it. A
            // command that waited for its dialog would not return from Execute.
            host->EnqueueDialogLeftOpen();
            c.read(*viewModel)->Execute(nullptr);
            dispatcher->RunUntilIdle();
            auto const open = host->OpenDialogs();
            ASSERT_EQ(open.size(), 1u) << "the command returned with its dialog still open";
            dialog = std::dynamic_pointer_cast<platform::xaml::controls::ContentDialog>(open.front().Request.Dialog);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->GetType(), c.dialogType);
            // Each round has to close its dialog and let the dispatcher finish, because the next
            // round expects exactly one open dialog.
            dialog->Hide();
            dispatcher->RunUntilIdle();
            EXPECT_TRUE(host->OpenDialogs().empty());
        }
        EXPECT_NE(shown[0], shown[1]);
    }
}

TEST_F(MainViewModelDialogCommandsTests, ADialogThatCannotBeMadeReachesTheUnhandledExceptionPath)
{
    auto const viewModel = MakeViewModel();
    // Without content in the window the dialogs cannot be constructed, which sets off the failure
    // before anything reaches the host.
    window->Content(nullptr);
    for (auto const& c : { commands[1], commands[2] }) {
        SCOPED_TRACE(c.name);
        // Execute itself does not throw, since the command does not hand the failure to its
        // caller. It turns up as an unhandled exception of the dispatcher once the pending work
        // has run.
        EXPECT_NO_THROW(c.read(*viewModel)->Execute(nullptr));
        dispatcher->RunUntilIdle();
        // Collected in each round, so the second command is checked against its own single error
        // and not the first one's.
        auto const errors = dispatcher->TakeUnhandledExceptions();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THROW(std::rethrow_exception(errors.front()), platform::foundation::NullReferenceException);
        EXPECT_TRUE(host->Dialogs().empty());
    }
}

TEST_F(MainViewModelDialogCommandsTests, ThePlaygroundButtonOpensTheTestPageOnce)
{
    auto const page = ShowEditor();
    auto const button = std::dynamic_pointer_cast<controls::AppBarButton>(page->FindName("cbtnPlayground"));
    ASSERT_TRUE(button);

    ASSERT_TRUE(UserInput::Click(button));
    auto const playground = std::dynamic_pointer_cast<XamlPlayground>(frame->Content());
    ASSERT_TRUE(playground);
    // One entry on the back stack is the editor page, which the playground has replaced in the
    // frame.
    EXPECT_EQ(frame->BackStackDepth(), 1u);

    // The editor page is no longer shown, but its view model still navigates the same frame.
    // Running the command again must neither replace the playground nor push a second entry.
    page->ViewModel()->PlaygroundCommand()->Execute(nullptr);
    EXPECT_EQ(frame->Content(), playground) << "the page already shown is not navigated to again";
    EXPECT_EQ(frame->BackStackDepth(), 1u);
}
