/*
 * Drives the test page through the navigation service and simulated clicks, and checks what its
 * Back and test buttons do. GoToPlayground puts the page into the fixture's frame, and the buttons
 * are then found by name. What Back does depends on the pages the frame showed before, so each
 * test sets up that history itself. For the dialog, the host is told to leave it open and answers
 * it later.
 */
#include "quillora/Views/DialogTestApplication.h"

#include <quillora/Views/XamlPlayground.h>

#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/input/UserInput.h>
#include <platform/xaml/navigation/NavigationMode.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using dialogtests::ProbePage;
using platform::foundation::Box;
using platform::foundation::IInspectable;
using platform::foundation::TryUnbox;
using platform::host::ContentDialogResult;
using platform::xaml::input::UserInput;
using platform::xaml::navigation::NavigationMode;
using Quillora::Services::NavigationService;
using Quillora::Views::XamlPlayground;
namespace controls = platform::xaml::controls;

class XamlPlaygroundTest : public dialogtests::DialogTest {
protected:
    // Navigates as the editor's command does: through the navigation service.
    std::shared_ptr<XamlPlayground> GoToPlayground(IInspectable parameter = nullptr)
    {
        // A failed navigation or a page of another type is only recorded, so the result can be
        // null.
        EXPECT_TRUE(NavigationService::Navigate<XamlPlayground>(std::move(parameter)));
        auto page = std::dynamic_pointer_cast<XamlPlayground>(frame->Content());
        EXPECT_NE(page, nullptr);
        return page;
    }

    static std::shared_ptr<controls::Button> BackButton(XamlPlayground& page)
    {
        return Named<controls::Button>(page, "btnNavigateBack");
    }
    static std::shared_ptr<controls::Button> TestButton(XamlPlayground& page) { return Named<controls::Button>(page, "btnTest"); }
};

TEST_F(XamlPlaygroundTest, EveryParameterGivesTheSamePage)
{
    // Covers no parameter, a boxed string and an object of a program type.
    for (auto const& parameter : { IInspectable(), Box(std::string("text")), IInspectable(std::make_shared<ProbePage>()) }) {
        SCOPED_TRACE(parameter ? parameter->GetType().FullName() : "null");
        frame->Content(nullptr);
        auto const page = GoToPlayground(parameter);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TryUnbox<std::string>(BackButton(*page)->Content()), "Back");
        EXPECT_EQ(TryUnbox<std::string>(TestButton(*page)->Content()), "Show the test dialog");
        EXPECT_NE(Named<controls::ContentDialog>(*page, "testDialog"), nullptr);
    }
}

TEST_F(XamlPlaygroundTest, BackWithNoPageBehindDoesNothing)
{
    auto const page = GoToPlayground();
    // Rules out any earlier page, so the click below really meets an empty history.
    ASSERT_FALSE(frame->CanGoBack());

    EXPECT_TRUE(UserInput::Click(BackButton(*page)));
    EXPECT_EQ(frame->Content(), page);
    EXPECT_FALSE(frame->CanGoForward());
}

TEST_F(XamlPlaygroundTest, BackReturnsToThePreviousPageWithItsState)
{
    ASSERT_TRUE(NavigationService::Navigate<ProbePage>(Box(std::string("from the start"))));
    auto const previous = std::dynamic_pointer_cast<ProbePage>(frame->Content());
    ASSERT_NE(previous, nullptr);
    // This state lives only in the page object. Finding it again after Back shows that the same
    // instance returned, not a new page.
    previous->State = "typed before leaving";
    auto const page = GoToPlayground();

    EXPECT_TRUE(UserInput::Click(BackButton(*page)));
    EXPECT_EQ(frame->Content(), previous);
    EXPECT_EQ(previous->State, "typed before leaving");
    EXPECT_EQ(previous->LastMode, NavigationMode::Back);
    // The parameter of the first navigation is handed over again on the way back.
    EXPECT_EQ(TryUnbox<std::string>(previous->LastParameter), "from the start");
    EXPECT_FALSE(frame->CanGoBack());
    // The page just left moves to the forward side of the history, and nothing remains behind the
    // first page.
    EXPECT_TRUE(frame->CanGoForward());
}

TEST_F(XamlPlaygroundTest, TheTestButtonShowsTheDialogOfThePageEveryTime)
{
    auto const page = GoToPlayground();
    auto const declared = Named<controls::ContentDialog>(*page, "testDialog");
    for (auto const result : { ContentDialogResult::Primary, ContentDialogResult::Secondary, ContentDialogResult::None }) {
        SCOPED_TRACE(static_cast<int>(result));
        // Needed in every pass before the click, so that the dialog stays open for inspection
        // until AnswerDialog closes it.
        host->EnqueueDialogLeftOpen();
        EXPECT_TRUE(UserInput::Click(TestButton(*page)));
        dispatcher->RunUntilIdle();
        auto const open = host->OpenDialogs();
        ASSERT_EQ(open.size(), 1u);
        // The same object each time: the page shows the dialog declared in its markup and makes no
        // new one.
        EXPECT_EQ(open[0].Request.Dialog, declared);
        EXPECT_EQ(open[0].Request.Title, "Test dialog");
        EXPECT_EQ(open[0].Request.PrimaryButtonText, "OK");

        host->AnswerDialog(result);
        dispatcher->RunUntilIdle();
        EXPECT_TRUE(host->OpenDialogs().empty());
        EXPECT_EQ(frame->Content(), page) << "closing the dialog leaves the page as it was";
        EXPECT_FALSE(frame->CanGoBack());
    }
    // One record for each of the three answers, so no click was lost or showed the dialog twice.
    EXPECT_EQ(host->Dialogs().size(), 3u);
}

} // namespace
