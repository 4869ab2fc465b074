// The settings dialog as a user meets it over the editor: opening it in the
// window's theme, choosing a theme, flipping the wrapping switch, closing
// it; and the few binding rules a user cannot see directly (which
// notification refreshes what, where converters come from, how a closed
// dialog lets go of the shared view model).

#include "quillora/Views/SettingsDialogTestApplication.h"

#include <quillora/Services/ThemeSelectorService.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/UIElement.h>
#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/TextBox.h>
#include <platform/xaml/data/IValueConverter.h>
#include <platform/xaml/input/UserInput.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace settingsdialogtests;
using namespace std::chrono_literals;
using platform::foundation::Box;
using platform::xaml::input::UserInput;

namespace {

using States = std::vector<std::optional<bool>>;

// Adds the two ends of a dialog's life to the shared fixture, opening through the editor's button
// and closing through Hide. Both end by running the dispatcher until idle, so that a test sees the
// finished state.
class SettingsDialogTests : public SettingsDialogTest {
protected:
    // Presses the editor's settings button and gives the dialog it opened.
    std::shared_ptr<SettingsDialog> OpenFromEditor(MainPage& page)
    {
        // Queued before the click, because the dialog is shown by the time the dispatcher has run
        // below. OpenDialog then expects exactly one open dialog in the host.
        host->EnqueueDialogLeftOpen();
        auto const button = std::dynamic_pointer_cast<controls::AppBarButton>(page.FindName("cbtnSettings"));
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
        // button ends the condition before Click, and callers check the returned dialog
        // themselves.
        EXPECT_TRUE(button && UserInput::Click(button));
        dispatcher->RunUntilIdle();
        return OpenDialog();
    }

    // Hide alone may leave work queued. Running the dispatcher finishes it before the next pass of
    // a loop, where ShowDialog again expects a single open dialog.
    void Close(SettingsDialog& dialog)
    {
        dialog.Hide();
        dispatcher->RunUntilIdle();
    }
};

// Answers every conversion with "on" and counts the calls.
class AlwaysOnConverter final : public platform::foundation::Object, public platform::xaml::data::IValueConverter {
public:
    // The input is ignored, so even NoWrap comes out as on. That differs from the program's
    // converter and makes a call to this one recognizable.
    IInspectable Convert(IInspectable, platform::foundation::TypeName, IInspectable, std::string) override
    {
        ++Calls;
        return Box(true);
    }
    IInspectable ConvertBack(IInspectable, platform::foundation::TypeName, IInspectable, std::string) override
    {
        ++Calls;
        // The way back has to yield a wrapping value and not a bool, since it is meant for the
        // view model's property.
        return Box(TextWrapping::Wrap);
    }
    int Calls = 0;
};

} // namespace

// Opening ---------------------------------------------------------------------

TEST_F(SettingsDialogTests, OpensInTheWindowsThemeThenShowsTheChosenThemeAndWrapping)
{
    // The window value goes to the frame and the chosen value to the view model, so the two can
    // differ. The checked states follow the order Light, Dark, Default.
    struct Case {
        char const* name;
        ElementTheme window;
        ElementTheme chosen;
        TextWrapping wrapping;
        States checked;
        bool on;
    };
    // In the second row the new dialog is Dark like the frame, and once shown it is Light with the
    // buttons at true, false, false. The last row shows WrapWholeWords as on.
    Case const cases[] {
        { "dark, no wrap", ElementTheme::Dark, ElementTheme::Dark, TextWrapping::NoWrap, { false, true, false },
            false },
        { "light chosen over a dark window", ElementTheme::Dark, ElementTheme::Light, TextWrapping::Wrap,
            { true, false, false }, true },
        { "default, whole words", ElementTheme::Default, ElementTheme::Default, TextWrapping::WrapWholeWords,
            { false, false, true }, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        frame->RequestedTheme(c.window);
        settings->ElementTheme(c.chosen);
        settings->TextWrapping(c.wrapping);

        auto const dialog = SettingsDialog::Create();
        EXPECT_EQ(dialog->RequestedTheme(), c.window) << "copied before the markup and the bindings";
        ShowDialog(dialog);

        EXPECT_EQ(dialog->RequestedTheme(), c.chosen);
        EXPECT_EQ(CheckedStates(*dialog), c.checked);
        EXPECT_EQ(SwitchOf(*dialog)->IsOn(), c.on);
        // WrapWholeWords is the telling case: the switch shows on, and on written back would turn
        // the value into Wrap.
        EXPECT_EQ(settings->TextWrapping(), c.wrapping) << "the first update writes nothing back";
        Close(*dialog);
    }
}

TEST_F(SettingsDialogTests, MakingTheDialogNeedsAFrameworkElementInTheWindow)
{
    // The empty pointer and the plain UIElement fail alike, because neither gives Create a
    // framework element whose theme it could copy.
    for (auto const& content : { std::shared_ptr<platform::xaml::UIElement>(),
             std::make_shared<platform::xaml::UIElement>() }) {
        SCOPED_TRACE(content ? "a plain element" : "no content");
        window->Content(content);
        EXPECT_THROW(SettingsDialog::Create(), platform::foundation::NullReferenceException);
    }
}

// What the user does ----------------------------------------------------------

TEST_F(SettingsDialogTests, ChoosingLightOverADarkWindowTurnsDialogAndWindowLightAtOnceAndSavesIt)
{
    auto const page = ShowEditor();
    // Starting from Dark makes Light a real change for the dialog, the frame and the page.
    ApplyTheme(ElementTheme::Dark);
    auto const dialog = OpenFromEditor(*page);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->RequestedTheme(), ElementTheme::Dark);
    EXPECT_EQ(dialog->ActualTheme(), ElementTheme::Dark);

    // Index 0 is Light. RadioButtonsOf only records a wrong count and goes on, so at() turns a
    // missing button into an exception instead of an invalid access.
    ASSERT_TRUE(UserInput::Click(RadioButtonsOf(*dialog).at(0)));

    EXPECT_EQ(dialog->RequestedTheme(), ElementTheme::Light);
    EXPECT_EQ(frame->RequestedTheme(), ElementTheme::Light);
    // The theme is requested on the frame, and the page inside it is asked for its actual theme to
    // show that it inherits the change.
    EXPECT_EQ(page->ActualTheme(), ElementTheme::Light);
    EXPECT_EQ(CheckedStates(*dialog), (States { true, false, false }));
    EXPECT_EQ(settings->ElementTheme(), ElementTheme::Light);
    // The save may finish after the click returns, so the dispatcher is pumped for up to ten
    // seconds. The stored text includes its quotation marks. The check is repeated afterwards
    // because the outcome of the pumping is not used, and a failure then prints the value found.
    dispatcher->PumpUntil([] { return Stored("AppBackgroundRequestedTheme") == "\"Light\""; }, 10s);
    EXPECT_EQ(Stored("AppBackgroundRequestedTheme"), "\"Light\"");
    EXPECT_EQ(host->OpenDialogs().size(), 1u) << "choosing does not close the dialog";
    Close(*dialog);
}

TEST_F(SettingsDialogTests, FlippingTheSwitchRewrapsTheEditorAtOnceAndSavesTheChoice)
{
    auto const page = ShowEditor();
    auto const text = std::dynamic_pointer_cast<controls::TextBox>(page->FindName("txtContent"));
    ASSERT_TRUE(text);
    // Set before opening, so the switch starts off and the first toggle below turns it on.
    settings->TextWrapping(TextWrapping::NoWrap);
    auto const dialog = OpenFromEditor(*page);
    ASSERT_TRUE(dialog);
    auto const toggle = SwitchOf(*dialog);

    struct Step {
        bool on;
        TextWrapping wrapping;
        char const* stored;
    };
    // The steps depend on their order, as each toggle starts from the state the last one left: off
    // to on gives Wrap, stored as "2", then on to off gives NoWrap, stored as "1".
    for (auto const& step : { Step { true, TextWrapping::Wrap, "2" }, Step { false, TextWrapping::NoWrap, "1" } }) {
        SCOPED_TRACE(step.stored);
        ASSERT_TRUE(UserInput::Toggle(toggle));
        EXPECT_EQ(toggle->IsOn(), step.on);
        EXPECT_EQ(settings->TextWrapping(), step.wrapping);
        EXPECT_EQ(text->TextWrapping(), step.wrapping) << "the editor follows while the dialog is open";
        // The view model and the editor change at once, but the stored value can be read only
        // after the save has finished.
        Run(settings->TextWrappingSaved());
        EXPECT_EQ(Stored("TextWrapping"), step.stored);
    }
    Close(*dialog);
}

TEST_F(SettingsDialogTests, EitherButtonClosesTheDialogAndTheNextOpeningMakesANewOne)
{
    auto const page = ShowEditor();
    std::vector<std::shared_ptr<SettingsDialog>> dialogs;
    // The index picks the button to press, one for each opening. Both buttons must hold the very
    // same command object, which is compared by pointer.
    for (std::size_t index : { 0u, 1u }) {
        SCOPED_TRACE(index);
        auto const dialog = OpenFromEditor(*page);
        ASSERT_TRUE(dialog);
        auto const buttons = ButtonsOf(*dialog);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->Command(), dialog->CloseDialogCommand());
        EXPECT_EQ(buttons[1]->Command(), dialog->CloseDialogCommand());

        ASSERT_TRUE(UserInput::Click(buttons[index]));
        dispatcher->RunUntilIdle();

        EXPECT_TRUE(host->OpenDialogs().empty());
        // The newest record is the dialog just closed. Hidden with the result None shows that the
        // command hid it, rather than a primary or secondary answer closing it.
        auto const record = host->Dialogs().back();
        EXPECT_EQ(record.Request.Dialog, dialog);
        EXPECT_TRUE(record.Hidden);
        EXPECT_EQ(record.Result, platform::host::ContentDialogResult::None);
        // Keeping both dialogs alive makes the pointer comparisons below meaningful, since a freed
        // address could otherwise be used again for the second dialog.
        dialogs.push_back(dialog);
    }
    EXPECT_NE(dialogs[0], dialogs[1]);
    EXPECT_NE(SettingsDialogTestAccess::BindingsOf(*dialogs[0]), SettingsDialogTestAccess::BindingsOf(*dialogs[1]));
}

// Binding rules -----------------------------------------------------------------

// The tracker is cut off from the view model, the view model changes, and
// then one notification arrives with the given name.
TEST_F(SettingsDialogTests, ANotificationRefreshesWhatItsNameCovers)
{
    // The two flags say which half of the dialog must follow the notification. An empty or absent
    // name covers both, while names are matched with regard to case, so "elementtheme" covers
    // nothing.
    struct Case {
        char const* label;
        std::optional<std::string> name;
        bool theme;
        bool wrapping;
    };
    Case const cases[] {
        { "ElementTheme", "ElementTheme", true, false },
        { "TextWrapping", "TextWrapping", false, true },
        { "empty", "", true, true },
        { "absent", std::nullopt, true, true },
        { "another property", "VersionDescription", false, false },
        { "another case", "elementtheme", false, false },
    };
    auto const dialog = SettingsDialog::Create();
    auto const bindings = SettingsDialogTestAccess::BindingsOf(*dialog);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case starts from Light and NoWrap. Stopping and initializing again brings these
        // values into the dialog, whatever the case before left there.
        settings->ElementTheme(ElementTheme::Light);
        settings->TextWrapping(TextWrapping::NoWrap);
        bindings->StopTracking();
        bindings->Initialize();
        // Without this the two changes below would reach the dialog by themselves, and the single
        // notification would prove nothing. The assertion after them confirms that the dialog is
        // still Light.
        SettingsDialogTestAccess::TrackerOf(*dialog)->ReleaseAllListeners();
        settings->ElementTheme(ElementTheme::Dark);
        settings->TextWrapping(TextWrapping::Wrap);
        ASSERT_EQ(dialog->RequestedTheme(), ElementTheme::Light);

        SettingsDialogTestAccess::Notify(*dialog, c.name);

        // For "TextWrapping" the dialog stays Light with the states true, false, false, while the
        // switch turns on. For "ElementTheme" the dialog turns Dark and the switch stays off.
        EXPECT_EQ(dialog->RequestedTheme(), c.theme ? ElementTheme::Dark : ElementTheme::Light);
        EXPECT_EQ(CheckedStates(*dialog), c.theme ? (States { false, true, false }) : (States { true, false, false }));
        EXPECT_EQ(SwitchOf(*dialog)->IsOn(), c.wrapping);
    }
}

TEST_F(SettingsDialogTests, ConvertersComeFromTheDialogsResourcesThenTheApplications)
{
    constexpr char key[] = "BoolToTextWrappingConverter";
    auto const dialog = SettingsDialog::Create();
    SettingsDialogTestAccess::BindingsOf(*dialog)->Initialize();
    auto const own = dialog->Resources()->Lookup(Box(key));
    ASSERT_TRUE(std::dynamic_pointer_cast<platform::xaml::data::IValueConverter>(own));
    // Inserted under the same key while the dialog still has its own converter; removing that one
    // below leaves this as the next to be found.
    auto const fallback = std::make_shared<AlwaysOnConverter>();
    application->Resources()->Insert(Box(key), fallback);

    dialog->Resources()->Remove(Box(key));
    // Two different values in a row guarantee at least one change, whatever the value was before.
    // The program's converter would also show WrapWholeWords as on, so it is the call count that
    // proves the fallback was used.
    settings->TextWrapping(TextWrapping::NoWrap);
    settings->TextWrapping(TextWrapping::WrapWholeWords);
    EXPECT_GE(fallback->Calls, 1);
    EXPECT_TRUE(SwitchOf(*dialog)->IsOn());

    struct Case {
        char const* name;
        IInspectable entry;
        bool isCast;
    };
    for (auto const& c : { Case { "found nowhere", nullptr, false }, Case { "not a converter", Box("text"), true } }) {
        SCOPED_TRACE(c.name);
        application->Resources()->Remove(Box(key));
        if (c.entry)
            application->Resources()->Insert(Box(key), c.entry);
        // Flips to a value that differs from the current one, so that a notification is raised.
        // The binding runs inside the setter, which is why the converter's exception comes out of
        // this call.
        auto const change = [&] {
            auto const current = settings->TextWrapping();
            settings->TextWrapping(current == TextWrapping::Wrap ? TextWrapping::NoWrap : TextWrapping::Wrap);
        };
        if (c.isCast)
            EXPECT_THROW(change(), platform::foundation::InvalidCastException);
        else
            EXPECT_THROW(change(), platform::foundation::ArgumentException);
    }
    // Takes the text entry away and gives the dialog its own converter back, so that later
    // wrapping changes can be converted again.
    application->Resources()->Remove(Box(key));
    dialog->Resources()->Insert(Box(key), own);
}

TEST_F(SettingsDialogTests, AGoneDialogsTrackerLeavesTheSharedViewModelAtTheNextNotification)
{
    auto dialog = SettingsDialog::Create();
    SettingsDialogTestAccess::BindingsOf(*dialog)->Initialize();
    // Weak pointers watch both objects without keeping them alive, so the expiry checks depend on
    // the other owners alone.
    std::weak_ptr<SettingsDialog> const weakDialog = dialog;
    std::weak_ptr<SettingsDialogTestAccess::Tracker> const tracker = SettingsDialogTestAccess::TrackerOf(*dialog);

    dialog.reset();
    EXPECT_TRUE(weakDialog.expired()) << "the view model does not keep the dialog";
    EXPECT_FALSE(tracker.expired()) << "still subscribed";

    // Picks a theme other than the current one, so a notification is certain. The tracker finds
    // its dialog gone and unsubscribes, which drops the last reference to it.
    settings->ElementTheme(settings->ElementTheme() == ElementTheme::Dark ? ElementTheme::Light : ElementTheme::Dark);
    EXPECT_TRUE(tracker.expired()) << "unsubscribed at the first notification";
}

TEST_F(SettingsDialogTests, NoElementCanBeDisconnected)
{
    auto const dialog = SettingsDialog::Create();
    for (std::int32_t id : { 0, 1, 5, 99 }) {
        SCOPED_TRACE(id);
        // Caught by hand instead of with EXPECT_THROW because the message is checked too. Low,
        // ordinary and large ids must all be refused alike.
        try {
            SettingsDialogTestAccess::BindingsOf(*dialog)->DisconnectUnloadedObject(id);
            ADD_FAILURE() << "no exception";
        } catch (platform::foundation::ArgumentException const& error) {
            EXPECT_EQ(error.Message(), "No unloadable elements to disconnect.");
        }
    }
}
