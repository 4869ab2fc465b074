// The editor page's compiled bindings: what the text box, the title and the
// buttons show, when the user's edits reach the document, how the shared
// settings reach the text box, which notifications refresh what, and that a
// dropped page is let go by its sources.

#include "quillora/Views/PageFixture.h"

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/TextWrapping.h>
#include <platform/xaml/input/UserInput.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

using namespace pagetests;
using namespace std::chrono_literals;
using platform::xaml::TextWrapping;
using platform::xaml::input::UserInput;
using programtests::TextDataModel;

namespace {

// Checks both ends of the page's bindings: a test changes a source (the document, the shared
// settings, a raised notification) or acts as the user, then compares what the controls show with
// what the document holds. Navigate builds a page whose bindings have already run once, so the
// assertions start from the untitled document. Refreshes from a source are expected to be finished
// when the setter returns, which is why only the tests that save or open a file pump the
// dispatcher. The settings view model is shared by all pages and outlives them, so tests compare
// against it or set it first.
class MainPageBindingsTests : public PageTest {
protected:
    // Absent and empty are different inputs here: std::nullopt stays absent in the document until
    // a binding writes something back, and several tests depend on telling the two apart.
    static std::shared_ptr<TextDataModel> Document(std::optional<std::string> text, std::optional<std::string> title)
    {
        auto document = std::make_shared<TextDataModel>();
        document->Text(std::move(text));
        document->DocumentTitle(std::move(title));
        return document;
    }

    // Looks the button up by its base class, so command bar buttons and plain buttons both work.
    // The name must exist in the markup, because the result is dereferenced at once.
    static std::shared_ptr<platform::xaml::input::ICommand> CommandOf(MainPage& page, std::string const& name)
    {
        return Named<controls::primitives::ButtonBase>(page, name)->Command();
    }
};

} // namespace

TEST_F(MainPageBindingsTests, TheFirstUpdateShowsTheUntitledDocumentAndWritesNothingBack)
{
    auto const page = Navigate();

    EXPECT_EQ(TextBoxOf(*page)->Text(), "");
    EXPECT_EQ(TitleOf(*page)->Text(), "Untitled");
    // Compared with the present setting and not with a constant, since the shared settings may
    // hold any wrapping when the test starts.
    EXPECT_EQ(TextBoxOf(*page)->TextWrapping(), settings->TextWrapping());
    // The text box showed the absent text as empty without writing it back,
    // so a new document still asks about unsaved work.
    EXPECT_EQ(page->ViewModel()->Data()->Text(), std::nullopt);
    EXPECT_EQ(page->ViewModel()->Data()->DocumentTitle(), "Untitled");
}

TEST_F(MainPageBindingsTests, ButtonsCarryTheirCommandsAndBothSaveButtonsTheSameOne)
{
    auto const page = Navigate();
    auto& viewModel = *page->ViewModel();

    EXPECT_EQ(CommandOf(*page, "cbtnNewFile"), viewModel.NewFileCommand());
    EXPECT_EQ(CommandOf(*page, "cbtnOpenFile"), viewModel.LoadFileCommand());
    EXPECT_EQ(CommandOf(*page, "cbtnSaveFile"), viewModel.SaveFileAsCommand());
    EXPECT_EQ(CommandOf(*page, "cbtnSaveAsFile"), viewModel.SaveFileAsCommand());
    EXPECT_EQ(CommandOf(*page, "cbtnPrint"), viewModel.PrintCommand());
    EXPECT_EQ(CommandOf(*page, "cbtnFind"), page->FindCommand());
    EXPECT_EQ(CommandOf(*page, "btnFindClose"), page->FindBarCloseCommand());
    // These buttons have no command at all, unlike cbtnPrint above, which carries one.
    for (auto const* name : { "cbtnFontOptions", "btnFindSettings", "btnFindPrevious", "btnFindNext" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CommandOf(*page, name), nullptr);
    }
}

TEST_F(MainPageBindingsTests, TypingReachesTheDocumentOnlyWhenTheFocusMoves)
{
    auto const page = Navigate();
    auto const text = TextBoxOf(*page);

    UserInput::TypeText(text, "first draft");
    EXPECT_EQ(page->ViewModel()->Data()->Text(), std::nullopt);

    // The text binding writes back when the text box loses the focus, so moving to any other
    // control is what turns the absent text into "first draft".
    UserInput::MoveFocus(Named<controls::AppBarButton>(*page, "cbtnFind"));
    EXPECT_EQ(page->ViewModel()->Data()->Text(), "first draft");
    EXPECT_EQ(TitleOf(*page)->Text(), "Untitled");
}

TEST_F(MainPageBindingsTests, SaveAsRightAfterTypingSavesTheTypedTextAndShowsTheNewTitle)
{
    auto const page = Navigate();
    UserInput::TypeText(TextBoxOf(*page), "line one\nline two");
    // The picker's answer has to be in place before the click that opens the picker.
    PickFile(files.Path() / "saved.txt");

    UserInput::Click(Named<controls::AppBarButton>(*page, "cbtnSaveAsFile"));
    // Saving goes on after the click returns; the toast is taken as the sign that the file is
    // written, so the bytes must not be read earlier.
    dispatcher->PumpUntil([this] { return !host->Toasts().empty(); }, 10s);

    EXPECT_EQ(programtests::ReadBytes(files.Path() / "saved.txt"), "line one\nline two");
    EXPECT_EQ(TitleOf(*page)->Text(), "saved.txt");
    EXPECT_EQ(TextBoxOf(*page)->Text(), "line one\nline two");
}

TEST_F(MainPageBindingsTests, OpeningAFileShowsItsTextAndTitleAtOnce)
{
    programtests::WriteBytes(files.Path() / "opened.txt", "from disk");
    auto const page = Navigate();
    UserInput::TypeText(TextBoxOf(*page), "replaced without asking");
    PickFile(files.Path() / "opened.txt");

    UserInput::Click(Named<controls::AppBarButton>(*page, "cbtnOpenFile"));
    // The wait ends on the title alone and nothing is pumped afterwards, so the text must already
    // be there when the new title shows.
    dispatcher->PumpUntil([&] { return TitleOf(*page)->Text() == "opened.txt"; }, 10s);

    EXPECT_EQ(TextBoxOf(*page)->Text(), "from disk");
    // The text box shows the document's own buffer: a large file is held once.
    EXPECT_EQ(TextBoxOf(*page)->TextBuffer().get(), &*page->ViewModel()->Data()->Text());
}

TEST_F(MainPageBindingsTests, TheShownTitleIsWrittenBackSoADocumentWithoutTitleHoldsTheEmptyText)
{
    auto const page = Navigate();
    struct Case {
        char const* name;
        std::optional<std::string> title;
        std::string shown;
        // What the document holds after the binding has run. With no title, the block shows "" and
        // that "" is written back, so std::nullopt becomes an empty string; the other two titles
        // come back unchanged.
        std::optional<std::string> held;
    };
    Case const cases[] {
        { "no title", std::nullopt, "", "" },
        { "titled", "notes.txt", "notes.txt", "notes.txt" },
        { "untitled", "Untitled", "Untitled", "Untitled" },
    };
    for (auto const& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto const document = Document("body", entry.title);
        page->ViewModel()->Data(document);

        EXPECT_EQ(TitleOf(*page)->Text(), entry.shown);
        EXPECT_EQ(TextBoxOf(*page)->Text(), "body");
        EXPECT_EQ(document->DocumentTitle(), entry.held);
    }
}

TEST_F(MainPageBindingsTests, ADocumentWithoutTextShowsTheEmptyText)
{
    auto const page = Navigate();
    // Fills the box first, since an empty box would look right even if the new document were never
    // shown.
    UserInput::TypeText(TextBoxOf(*page), "old text");

    page->ViewModel()->Data(Document(std::nullopt, "empty.txt"));

    EXPECT_EQ(TextBoxOf(*page)->Text(), "");
}

TEST_F(MainPageBindingsTests, ChangingTheWrappingSettingRewrapsTheTextBox)
{
    auto const page = Navigate();
    auto const text = TextBoxOf(*page);
    // Each later value differs from the one before it, so a change that failed to arrive would
    // leave the previous wrapping visible.
    for (auto const wrapping : { TextWrapping::Wrap, TextWrapping::WrapWholeWords, TextWrapping::NoWrap }) {
        SCOPED_TRACE(static_cast<int>(wrapping));
        settings->TextWrapping(wrapping);
        EXPECT_EQ(text->TextWrapping(), wrapping);
    }
}

TEST_F(MainPageBindingsTests, ViewModelNotificationsRefreshTheDocumentOnlyForTheirNames)
{
    auto const page = Navigate();
    auto const text = TextBoxOf(*page);
    page->ViewModel()->Data(Document("current", "current.txt"));
    struct Case {
        char const* label;
        // An absent or empty name stands for every property, so both refresh. Other names must
        // match exactly, including case: "data" does not count as "Data".
        std::optional<std::string> name;
        bool refreshes;
    };
    Case const cases[] { { "absent", std::nullopt, true }, { "empty", "", true }, { "Data", "Data", true },
        { "PreviousData", "PreviousData", false }, { "File", "File", false }, { "other case", "data", false } };
    for (auto const& entry : cases) {
        SCOPED_TRACE(entry.label);
        // Set on the control only. The document keeps "current", so the text afterwards tells
        // whether the notification made the binding read its source again.
        text->Text("stale");
        MainPageTestAccess::NotifyViewModel(*page, entry.name);
        EXPECT_EQ(text->Text(), entry.refreshes ? "current" : "stale");
    }
}

TEST_F(MainPageBindingsTests, SettingsNotificationsRefreshTheWrappingOnlyForTheirNames)
{
    auto const page = Navigate();
    auto const text = TextBoxOf(*page);
    // The setting stays at Wrap while each round puts the control on WrapWholeWords: ending at
    // Wrap means the binding refreshed, and WrapWholeWords means it ignored the name.
    settings->TextWrapping(TextWrapping::Wrap);
    struct Case {
        char const* label;
        std::optional<std::string> name;
        bool refreshes;
    };
    Case const cases[] { { "absent", std::nullopt, true }, { "empty", "", true },
        { "TextWrapping", "TextWrapping", true }, { "ElementTheme", "ElementTheme", false },
        { "VersionDescription", "VersionDescription", false } };
    for (auto const& entry : cases) {
        SCOPED_TRACE(entry.label);
        text->TextWrapping(TextWrapping::WrapWholeWords);
        MainPageTestAccess::NotifySettingViewModel(*page, entry.name);
        EXPECT_EQ(text->TextWrapping(), entry.refreshes ? TextWrapping::Wrap : TextWrapping::WrapWholeWords);
    }
}

TEST_F(MainPageBindingsTests, OneTimeBindingsIgnoreNotificationsAndFollowAFullUpdate)
{
    auto const page = Navigate();
    auto const newButton = Named<controls::AppBarButton>(*page, "cbtnNewFile");
    auto const closeButton = Named<controls::Button>(*page, "btnFindClose");
    // Clearing the commands on the controls leaves a mark: any binding that ran again would put
    // them back.
    newButton->Command(nullptr);
    closeButton->Command(nullptr);

    page->ViewModel()->Data(Document("changed", "changed.txt"));
    // The absent name is the widest notification there is, and even it must leave the one-time
    // bindings alone.
    MainPageTestAccess::NotifyViewModel(*page, std::nullopt);
    EXPECT_EQ(TextBoxOf(*page)->Text(), "changed");
    EXPECT_EQ(newButton->Command(), nullptr);
    EXPECT_EQ(closeButton->Command(), nullptr);

    MainPageTestAccess::Bindings(*page)->Update();
    EXPECT_EQ(newButton->Command(), page->ViewModel()->NewFileCommand());
    EXPECT_EQ(closeButton->Command(), page->FindBarCloseCommand());
}

TEST_F(MainPageBindingsTests, StoppedTrackingFollowsNothingAndWritesNothingBackUntilInitializedAgain)
{
    auto const page = Navigate();
    auto const bindings = MainPageTestAccess::Bindings(*page);
    auto const text = TextBoxOf(*page);
    bindings->StopTracking();

    page->ViewModel()->Data(Document("unseen", "unseen.txt"));
    settings->TextWrapping(TextWrapping::Wrap);
    EXPECT_EQ(text->Text(), "");
    EXPECT_EQ(TitleOf(*page)->Text(), "Untitled");
    // Holds only if the setting was something other than Wrap when the page was shown, because the
    // box keeps the wrapping it had before tracking stopped.
    EXPECT_NE(text->TextWrapping(), TextWrapping::Wrap);
    UserInput::TypeText(text, "not written back");
    UserInput::MoveFocus(Named<controls::AppBarButton>(*page, "cbtnFind"));
    EXPECT_EQ(page->ViewModel()->Data()->Text(), "unseen");

    // Reads every source again, so the typed text gives way to "unseen", and takes up tracking,
    // which the next document change proves.
    bindings->Initialize();
    EXPECT_EQ(text->Text(), "unseen");
    EXPECT_EQ(TitleOf(*page)->Text(), "unseen.txt");
    EXPECT_EQ(text->TextWrapping(), TextWrapping::Wrap);
    page->ViewModel()->Data(Document("followed again", "again.txt"));
    EXPECT_EQ(text->Text(), "followed again");
}

TEST_F(MainPageBindingsTests, DisconnectingAnUnloadedObjectAlwaysFails)
{
    auto const page = Navigate();
    auto const bindings = MainPageTestAccess::Bindings(*page);
    for (std::int32_t const id : { 1, 4, 22, 0, -1 }) {
        SCOPED_TRACE(id);
        try {
            bindings->DisconnectUnloadedObject(id);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (platform::foundation::ArgumentException const& error) {
            EXPECT_EQ(error.Message(), "No unloadable elements to disconnect.");
        }
    }
}

TEST_F(MainPageBindingsTests, ADroppedPageIsFreedAndTheSharedSettingsLetGoOfItsTrackerAtTheirNextNotification)
{
    std::weak_ptr<MainPage> weakPage;
    std::weak_ptr<void> weakTracker;
    {
        // Created directly and not through Navigate, so that no frame keeps a reference; the
        // window's content and this local are the only ones the test has to release.
        auto const page = MainPage::Create();
        window->Content(page);
        UserInput::TypeText(TextBoxOf(*page), "some work");
        // Makes the write-back run once, so the page is dropped after its bindings have been used
        // in both directions.
        UserInput::MoveFocus(Named<controls::AppBarButton>(*page, "cbtnFind"));
        weakPage = page;
        weakTracker = MainPageTestAccess::Tracker(*page);
        window->Content(nullptr);
    }
    // Nothing the page holds keeps it: not its view model, its commands or its bindings.
    EXPECT_TRUE(weakPage.expired());
    // The settings view model lives on and still holds the tracker's handler.
    EXPECT_FALSE(weakTracker.expired());

    // Picks a value that differs from the present one, Wrap to NoWrap and anything else to Wrap,
    // so that a real change is announced whatever the setting was. On that notification the
    // tracker's handler is removed, and with it the last reference to the tracker.
    settings->TextWrapping(settings->TextWrapping() == TextWrapping::Wrap ? TextWrapping::NoWrap : TextWrapping::Wrap);

    EXPECT_TRUE(weakTracker.expired());
}
