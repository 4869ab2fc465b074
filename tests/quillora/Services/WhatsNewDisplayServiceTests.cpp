#include "quillora/Views/DialogTestApplication.h"

#include <quillora/Services/WhatsNewDisplayService.h>
#include <quillora/Views/WhatsNewDialog.h>

#include <platform/foundation/Exceptions.h>
#include <platform/toolkit/SystemInformation.h>
#include <platform/xaml/ElementTheme.h>

#include <gtest/gtest.h>

#include <optional>

namespace Quillora::Services {

struct WhatsNewDisplayServiceTestAccess {
    // What a new process of the program starts with.
    static void StartNextProcess()
    {
        WhatsNewDisplayService::shown = false;
        platform::toolkit::SystemInformation::ResetForTesting();
    }
};

} // namespace Quillora::Services

namespace {

using platform::host::ContentDialogResult;
using platform::xaml::ElementTheme;
using Quillora::Services::WhatsNewDisplayService;
using Quillora::Services::WhatsNewDisplayServiceTestAccess;
using Quillora::Views::WhatsNewDialog;

// Starts of the program over one data folder. The installed package is the
// program's own (version 1.0.0.0); a run of an older version leaves the
// record of the run before.
class WhatsNewDisplayServiceTest : public dialogtests::DialogTest {
protected:
    WhatsNewDisplayServiceTest() { WhatsNewDisplayServiceTestAccess::StartNextProcess(); }

    void TearDown() override
    {
        DialogTest::TearDown();
        WhatsNewDisplayServiceTestAccess::StartNextProcess();
    }

    void RunVersionBefore(std::string const& version)
    {
        dialogtests::VersionedPackage const older(files.Path() / ("package-" + version), version);
        (void)platform::toolkit::SystemInformation::IsAppUpdated();
        WhatsNewDisplayServiceTestAccess::StartNextProcess();
    }

    // A start-up: the saved theme is on the window's content, then the service runs.
    void Start(ElementTheme theme = ElementTheme::Default)
    {
        frame->RequestedTheme(theme);
        Run(WhatsNewDisplayService::ShowIfAppropriateAsync());
    }
};

TEST_F(WhatsNewDisplayServiceTest, AFreshInstallationShowsNothingNowOrLater)
{
    Start();
    Start(); // a second activation
    WhatsNewDisplayServiceTestAccess::StartNextProcess();
    Start();
    EXPECT_TRUE(host->Dialogs().empty());
}

TEST_F(WhatsNewDisplayServiceTest, AfterAnUpdateTheDialogIsShownOnceInTheSavedThemeAndNeverAgain)
{
    RunVersionBefore("0.9.0.0");

    Answer(ContentDialogResult::None); // the person closes it
    Start(ElementTheme::Dark);
    auto const dialogs = host->Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].IsOpen());
    EXPECT_EQ(dialogs[0].Request.Title, "What's new in Quillora");
    EXPECT_NE(dialogs[0].Request.Content.find("new in this version"), std::string::npos) << dialogs[0].Request.Content;
    EXPECT_EQ(dialogs[0].Request.CloseButtonText, "Close");
    auto const dialog = std::dynamic_pointer_cast<WhatsNewDialog>(dialogs[0].Request.Dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->RequestedTheme(), ElementTheme::Dark);

    // No answer is scripted: a second showing would fail the operation.
    Start(); // a file opened while the program runs
    WhatsNewDisplayServiceTestAccess::StartNextProcess();
    Start(); // the next start, no update in between
    EXPECT_EQ(host->Dialogs().size(), 1u);
}

TEST_F(WhatsNewDisplayServiceTest, TheShowingLastsUntilTheDialogCloses)
{
    RunVersionBefore("0.9.0.0");
    host->EnqueueDialogLeftOpen();
    auto const showing = WhatsNewDisplayService::ShowIfAppropriateAsync();
    dispatcher->RunUntilIdle();
    EXPECT_FALSE(showing.IsDone());
    ASSERT_EQ(host->OpenDialogs().size(), 1u);

    host->AnswerDialog(ContentDialogResult::Primary); // any button ends it
    dispatcher->RunUntilIdle();
    EXPECT_TRUE(showing.IsDone());
    EXPECT_NO_THROW(showing.GetResults());
}

TEST_F(WhatsNewDisplayServiceTest, AFailedShowingEndsTheOperationAndIsNotTriedAgain)
{
    RunVersionBefore("0.9.0.0");
    window->Content(nullptr); // no framework element to take the theme from

    EXPECT_THROW(Run(WhatsNewDisplayService::ShowIfAppropriateAsync()), platform::foundation::NullReferenceException);

    window->Content(frame);
    Run(WhatsNewDisplayService::ShowIfAppropriateAsync());
    EXPECT_TRUE(host->Dialogs().empty());
}

} // namespace
