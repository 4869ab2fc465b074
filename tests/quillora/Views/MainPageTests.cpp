// The editor page as a user meets it: its markup, the command bar and its
// shortcuts, the find bar, dropping text, navigation with a file and the
// phone status bar. Input goes through the platform's UserInput, as the
// desktop backend's does.

#include "quillora/Views/PageFixture.h"

#include <platform/datatransfer/DataPackage.h>
#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/storage/StorageFile.h>
#include <platform/system/VirtualKey.h>
#include <platform/ui/Colors.h>
#include <platform/viewmanagement/StatusBar.h>
#include <platform/xaml/controls/ToolTipService.h>
#include <platform/xaml/input/KeyboardAccelerator.h>
#include <platform/xaml/input/UserInput.h>
#include <platform/xaml/media/SolidColorBrush.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace pagetests;
using namespace std::chrono_literals;
using platform::datatransfer::DataPackage;
using platform::datatransfer::DataPackageOperation;
using platform::datatransfer::StandardDataFormats;
using platform::foundation::Box;
using platform::host::ContentDialogResult;
using platform::system::VirtualKey;
using platform::system::VirtualKeyModifiers;
using platform::xaml::Visibility;
using platform::xaml::input::UserInput;

namespace {

// Acts on the page through clicks, keys and drops, then reads the result from the controls, from
// files on disk and from what the test host recorded, such as dialogs, pickers, toasts and window
// titles. Answers to pickers and prompts are given before the action that asks for them. Work that
// the page starts may end on a later dispatcher turn, so tests run the queue until it is idle, or
// pump until a visible sign when a file is read or written. The host's records grow through a
// test, so a test that needs only the new entries notes the state beforehand.
class MainPageTests : public PageTest { };

// Offers text and no other format, as the read-only view that a drop target receives.
std::shared_ptr<platform::datatransfer::DataPackageView> TextDrop(std::string text)
{
    auto const package = std::make_shared<DataPackage>();
    package->SetText(std::move(text));
    return package->GetView();
}

// Offers the storage items format without any text. The boxed path is only a filler value, and no
// such file has to exist, because the tests use this drop for its lack of text.
std::shared_ptr<platform::datatransfer::DataPackageView> FilesDrop()
{
    auto const package = std::make_shared<DataPackage>();
    package->SetData(StandardDataFormats::StorageItems(), Box("/tmp/some file.txt"));
    return package->GetView();
}

} // namespace

// The markup -------------------------------------------------------------------

TEST_F(MainPageTests, MarkupConnectsEveryNamedElementWithItsKind)
{
    auto const page = Navigate();
    struct Case {
        char const* name;
        // Held by reference because types are told apart by address: the check below compares two
        // pointers, so an element of a derived kind would not pass for its base.
        platform::foundation::Type const& type;
    };
    Case const cases[] {
        { "cmbar", controls::CommandBar::StaticType() },
        { "gridFind", controls::Grid::StaticType() },
        { "txtContent", controls::TextBox::StaticType() },
        { "btnFindSettings", controls::Button::StaticType() },
        { "btnFindPrevious", controls::Button::StaticType() },
        { "btnFindNext", controls::Button::StaticType() },
        { "btnFindClose", controls::Button::StaticType() },
        { "cbtnNewFile", controls::AppBarButton::StaticType() },
        { "cbtnOpenFile", controls::AppBarButton::StaticType() },
        { "cbtnSaveFile", controls::AppBarButton::StaticType() },
        { "cbtnSeperator", controls::AppBarSeparator::StaticType() },
        { "cbtnFind", controls::AppBarButton::StaticType() },
        { "cbtnSaveAsFile", controls::AppBarButton::StaticType() },
        { "cbtnPrint", controls::AppBarButton::StaticType() },
        { "cbtnFontOptions", controls::AppBarButton::StaticType() },
        { "cbtnPlayground", controls::AppBarButton::StaticType() },
        { "cbtnSettings", controls::AppBarButton::StaticType() },
        { "cbtnAbout", controls::AppBarButton::StaticType() },
        { "imgAppIcon", controls::Image::StaticType() },
        { "tblFileName", controls::TextBlock::StaticType() },
    };
    for (auto const& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto const element = page->FindName(entry.name);
        // Stops the test here, as the next line dereferences the element.
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(&element->GetType(), &entry.type);
        // Only command bar buttons need an icon, a label and a tooltip; the plain find bar buttons
        // and the separator skip this. An absent icon or label is turned into "" first, so absent
        // and empty fail alike.
        if (auto const button = std::dynamic_pointer_cast<controls::AppBarButton>(element)) {
            EXPECT_FALSE(button->Icon().value_or("").empty());
            EXPECT_FALSE(button->Label().value_or("").empty());
            EXPECT_NE(platform::foundation::UnboxText(controls::ToolTipService::GetToolTip(button)), std::nullopt);
        }
    }
    // The replace row is no element; the find bar's second row is it.
    ASSERT_EQ(FindBarOf(*page)->RowDefinitions().size(), 2u);

    auto const text = TextBoxOf(*page);
    EXPECT_TRUE(text->AcceptsReturn());
    EXPECT_TRUE(text->AllowDrop());
    EXPECT_EQ(FindBarOf(*page)->Visibility(), Visibility::Collapsed);
}

TEST_F(MainPageTests, MarkupIsLoadedOnceAndConnectsOnlyWhatItNames)
{
    auto const page = Navigate();
    auto const text = TextBoxOf(*page);

    // A second call must leave the loaded elements in place. If the markup were loaded again, the
    // name would lead to a new text box and not to the one held above.
    page->InitializeComponent();

    EXPECT_EQ(TextBoxOf(*page), text);
    EXPECT_EQ(page->GetBindingConnector(2, page), nullptr);
    // Id 4 belongs to an element of another kind, so handing it a text block has to fail in the
    // cast and not be ignored.
    EXPECT_THROW(page->Connect(4, std::make_shared<controls::TextBlock>()), platform::foundation::InvalidCastException);
}

TEST_F(MainPageTests, ButtonsWithoutAnActionDoNothingWhenPressed)
{
    auto const page = Navigate();
    UserInput::TypeText(TextBoxOf(*page), "draft");
    // The whole log is compared afterwards, so a dialog, picker or other recorded host call from
    // any of the buttons would show.
    auto const logBefore = host->Log();
    for (auto const* name : { "cbtnPrint", "cbtnFontOptions", "btnFindSettings", "btnFindPrevious", "btnFindNext" }) {
        SCOPED_TRACE(name);
        // The click itself must be accepted, which shows that the buttons are enabled and simply
        // have no effect. Running the queue inside the loop ties any late work to the button named
        // in the trace.
        EXPECT_TRUE(UserInput::Click(Named<controls::primitives::ButtonBase>(*page, name)));
        dispatcher->RunUntilIdle();
    }
    EXPECT_EQ(host->Log(), logBefore);
    EXPECT_EQ(TextBoxOf(*page)->Text(), "draft");
    EXPECT_EQ(FindBarOf(*page)->Visibility(), Visibility::Collapsed);
    EXPECT_EQ(page->ViewModel()->Data()->DocumentTitle(), "Untitled");
}

// The find bar ---------------------------------------------------------------

TEST_F(MainPageTests, FindButtonTogglesTheFindBarAndCloseCollapsesIt)
{
    auto const page = Navigate();
    auto const find = Named<controls::AppBarButton>(*page, "cbtnFind");
    auto const close = Named<controls::Button>(*page, "btnFindClose");
    struct Step {
        std::shared_ptr<controls::primitives::ButtonBase> button;
        Visibility after;
    };
    // Closing an already collapsed bar changes nothing, and the last step shows that the toggle
    // goes by the bar's actual state. If it counted presses of the find button, the fourth press
    // would collapse the bar, since the first three gave visible, collapsed, visible; after the
    // close it must show the bar instead.
    std::vector<Step> const steps { { find, Visibility::Visible }, { find, Visibility::Collapsed },
        { find, Visibility::Visible }, { close, Visibility::Collapsed }, { close, Visibility::Collapsed },
        { find, Visibility::Visible } };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        UserInput::Click(steps[i].button);
        EXPECT_EQ(FindBarOf(*page)->Visibility(), steps[i].after);
    }
}

// Keyboard shortcuts -----------------------------------------------------------

TEST_F(MainPageTests, ShortcutsReachTheirCommands)
{
    // What the user was shown: the prompt, an open picker, a save picker, the find bar.
    struct Seen {
        // The cases fill these by position, so their order matters. The first three count what the
        // host has recorded so far, while findBars is 0 or 1 for the page at hand.
        std::size_t prompts = 0, openPickers = 0, savePickers = 0, findBars = 0;
    };
    struct Case {
        char const* name;
        VirtualKey key;
        VirtualKeyModifiers modifiers;
        Seen expected;
    };
    auto const control = VirtualKeyModifiers::Control;
    Case const cases[] {
        { "Ctrl+N asks about the unsaved work", VirtualKey::N, control, { 1, 0, 0, 0 } },
        { "Ctrl+O opens the open picker", VirtualKey::O, control, { 0, 1, 0, 0 } },
        { "Ctrl+S opens the save picker", VirtualKey::S, control, { 0, 0, 1, 0 } },
        { "Ctrl+Shift+S opens the save picker", VirtualKey::S, control | VirtualKeyModifiers::Shift, { 0, 0, 1, 0 } },
        { "Ctrl+F shows the find bar", VirtualKey::F, control, { 0, 0, 0, 1 } },
    };
    for (auto const& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A new page for each case starts with its find bar collapsed, so a bar left open by one
        // case cannot hide the effect of the next.
        auto const page = Navigate();
        auto const seen = [&] {
            return Seen { host->Dialogs().size(), host->OpenPickers().size(), host->SavePickers().size(),
                static_cast<std::size_t>(FindBarOf(*page)->Visibility() == Visibility::Visible) };
        };
        // The host's counts carry over between cases, so only the difference is judged. After
        // Ctrl+N has raised the prompts to 1, the Ctrl+O case sees 1 before and 1 after, which
        // gives the expected 0.
        auto const before = seen();
        // Answers for whatever the shortcut asks; one left over answers the same in a later case.
        Answer(ContentDialogResult::None);
        CancelPicker();

        EXPECT_TRUE(UserInput::PressKey(window, entry.key, entry.modifiers));
        dispatcher->RunUntilIdle();

        auto const after = seen();
        EXPECT_EQ(after.prompts - before.prompts, entry.expected.prompts);
        EXPECT_EQ(after.openPickers - before.openPickers, entry.expected.openPickers);
        EXPECT_EQ(after.savePickers - before.savePickers, entry.expected.savePickers);
        EXPECT_EQ(after.findBars - before.findBars, entry.expected.findBars);
    }
}

TEST_F(MainPageTests, SaveShortcutRightAfterTypingSavesTheTypedText)
{
    auto const page = Navigate();
    // No focus change follows the typing, so the pending text has to reach the document on the
    // shortcut's way to the save command; otherwise the file would lack it.
    UserInput::TypeText(TextBoxOf(*page), "typed, never left");
    PickFile(files.Path() / "note.txt");

    UserInput::PressKey(window, VirtualKey::S, VirtualKeyModifiers::Control);
    // The file is complete only once the toast appears, so the wait comes before the bytes are
    // read.
    dispatcher->PumpUntil([this] { return !host->Toasts().empty(); }, 10s);

    EXPECT_EQ(programtests::ReadBytes(files.Path() / "note.txt"), "typed, never left");
    EXPECT_EQ(TitleOf(*page)->Text(), "note.txt");
}

// Drag and drop ----------------------------------------------------------------

TEST_F(MainPageTests, DraggingAnythingOverTheTextOffersACopy)
{
    auto const page = Navigate();
    // The second drop has no text to take, and a copy is still offered: the answer given while
    // dragging does not depend on the format.
    for (auto const& [name, data] : { std::pair { "text", TextDrop("x") }, std::pair { "files only", FilesDrop() } }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UserInput::Drop(TextBoxOf(*page), data), DataPackageOperation::Copy);
        dispatcher->RunUntilIdle();
    }
}

TEST_F(MainPageTests, DroppingTextAppendsItAndPutsTheCaretAtTheEnd)
{
    auto const page = Navigate();
    auto const text = TextBoxOf(*page);
    UserInput::TypeText(text, "Hello");
    // Leaving the box writes "Hello" to the document, so the drop meets text that both the box and
    // the document hold.
    UserInput::MoveFocus(Named<controls::AppBarButton>(*page, "cbtnFind"));

    UserInput::Drop(text, TextDrop("World"));
    // Drop returns before the text has been fetched and appended, so the queue must run before the
    // box is read.
    dispatcher->RunUntilIdle();

    EXPECT_EQ(text->Text(), "Hello\n\nWorld");
    // The caret stands behind the last character: 5 for "Hello", 2 for the line breaks and 5 for
    // "World" make 12.
    EXPECT_EQ(text->SelectionStart(), static_cast<std::int32_t>(std::string("Hello\n\nWorld").size()));
    EXPECT_EQ(text->SelectionLength(), 0);
    EXPECT_EQ(TitleOf(*page)->Text(), "Untitled");
}

TEST_F(MainPageTests, DroppingSomethingWithoutTextOnlyMovesTheCaretToTheEnd)
{
    auto const page = Navigate();
    auto const text = TextBoxOf(*page);
    UserInput::TypeText(text, "Hello");
    UserInput::MoveFocus(Named<controls::AppBarButton>(*page, "cbtnFind"));
    // Puts a selection away from the end, so that a caret at 5 with nothing selected can only come
    // from the drop.
    text->Select(1, 2);
    // Kept to compare identity: the drop must leave the very same document in place, not an equal
    // copy.
    auto const document = page->ViewModel()->Data();

    UserInput::Drop(text, FilesDrop());
    dispatcher->RunUntilIdle();

    EXPECT_EQ(page->ViewModel()->Data(), document);
    EXPECT_EQ(text->Text(), "Hello");
    EXPECT_EQ(text->SelectionStart(), 5);
    EXPECT_EQ(text->SelectionLength(), 0);
}

// Navigation ------------------------------------------------------------------

TEST_F(MainPageTests, NavigatingWithAFileLoadsItAfterShowingTheUntitledDocument)
{
    programtests::WriteBytes(files.Path() / "letter.txt", "Dear reader");
    auto const file = Run(platform::storage::StorageFile::GetFileFromPathAsync((files.Path() / "letter.txt").string()));

    // Earlier titles stay in the host's list, so their number marks where this navigation's
    // entries begin.
    auto const titlesBefore = host->WindowTitles().size();
    auto const page = Navigate(file);
    // The read may finish before Navigate returns (a small file on a fast
    // pool), so the order of the window titles shows that the untitled
    // document stood first.
    dispatcher->PumpUntil([&] { return TextBoxOf(*page)->Text() == "Dear reader"; }, 10s);
    EXPECT_EQ(TitleOf(*page)->Text(), "letter.txt");
    EXPECT_EQ(host->WindowTitle(), "letter.txt");
    // One local list supplies both ends of the range below, so the two iterators belong to the
    // same container.
    auto const titles = host->WindowTitles();
    EXPECT_EQ(std::vector<std::string>(titles.begin() + static_cast<std::ptrdiff_t>(titlesBefore), titles.end()),
        (std::vector<std::string> { "Untitled", "letter.txt" }));
}

TEST_F(MainPageTests, NavigatingWithoutAFileKeepsTheUntitledDocument)
{
    // Neither a null parameter nor a boxed string is a file, so both must take the path that loads
    // nothing.
    for (auto const& parameter : { platform::foundation::IInspectable(), Box("--launch-arguments") }) {
        SCOPED_TRACE(parameter ? "launch arguments" : "no parameter");
        auto const page = Navigate(parameter);
        // Taken before the queue runs, so a load that started late and replaced the document would
        // be noticed.
        auto const document = page->ViewModel()->Data();
        dispatcher->RunUntilIdle();

        EXPECT_EQ(page->ViewModel()->Data(), document);
        EXPECT_EQ(TitleOf(*page)->Text(), "Untitled");
        EXPECT_EQ(host->WindowTitle(), "Untitled");
    }
}

// The status bar ----------------------------------------------------------------

TEST_F(MainPageTests, OnAPhoneTheStatusBarTakesTheAccentColourOpaqueWithWhiteText)
{
    // The status bar and the accent brush both have to be in place before the page is shown, since
    // the page takes the colour from the application's resources by that key.
    host->SetHasStatusBar(true);
    auto const accent = platform::ui::Color::FromArgb(0xFF, 0x12, 0x34, 0x56);
    application->Resources()->Insert(
        Box("SystemControlBackgroundAccentBrush"), std::make_shared<platform::xaml::media::SolidColorBrush>(accent));

    Navigate();
    // The status bar is checked only after the queued work has run.
    dispatcher->RunUntilIdle();

    auto const statusBar = platform::viewmanagement::StatusBar::GetForCurrentView();
    EXPECT_EQ(statusBar->BackgroundColor(), accent);
    EXPECT_EQ(statusBar->BackgroundOpacity(), 1.0);
    EXPECT_EQ(statusBar->ForegroundColor(), platform::ui::Colors::White());
    EXPECT_TRUE(statusBar->IsVisible());
}

TEST_F(MainPageTests, AnAccentResourceThatIsNoSolidBrushFailsAsAnUnhandledException)
{
    host->SetHasStatusBar(true);
    application->Resources()->Insert(Box("SystemControlBackgroundAccentBrush"), Box("not a brush"));

    // The bad resource does not make the navigation itself fail; the error surfaces in the
    // dispatcher, which keeps it until the test takes it.
    Navigate();
    dispatcher->RunUntilIdle();

    auto const errors = dispatcher->TakeUnhandledExceptions();
    // Must stop the test when the list is empty, because front() on an empty vector is undefined.
    // Exactly one error also means that the failure is not reported twice.
    ASSERT_EQ(errors.size(), 1u);
    // A stored exception shows its type only when thrown again.
    EXPECT_THROW(std::rethrow_exception(errors.front()), platform::foundation::InvalidCastException);
}
