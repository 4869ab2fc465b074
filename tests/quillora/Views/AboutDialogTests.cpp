/*
 * Tests the about dialog from construction to closing: the version it shows, the theme it takes,
 * and the bindings that connect its view model to its elements. Creating a dialog fixes its theme
 * and version; showing it makes the bindings apply; after that a tracker listens to the view model
 * and refreshes the version text. Most tests use Open, which leaves the dialog showing so that its
 * elements can be inspected. AboutDialogTestAccess reaches the bindings and the tracker directly,
 * for notifications and call orders that the dialog's ordinary use does not produce.
 */
#include "quillora/Views/DialogTestApplication.h"

#include <quillora/Views/AboutDialog.Bindings.h>
#include <quillora/Views/AboutDialog.h>

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/ElementTheme.h>
#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/input/UserInput.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Quillora::Views {

// The few checks a user cannot make: the bindings' own members.
struct AboutDialogTestAccess {
    using Bindings = AboutDialog::AboutDialog_obj1_Bindings;
    using Tracker = Bindings::AboutDialog_obj1_BindingsTracking;

    static std::shared_ptr<AboutDialog::IAboutDialog_Bindings> BindingsOf(AboutDialog const& dialog) { return dialog.Bindings; }
    static std::shared_ptr<Tracker> TrackerOf(AboutDialog const& dialog)
    {
        // The dialog holds its bindings through an interface, so the concrete type has to be
        // recovered first; a failed cast gives a null tracker.
        auto const bindings = std::dynamic_pointer_cast<Bindings>(dialog.Bindings);
        return bindings ? bindings->bindingsTracking : nullptr;
    }
    // A notification as the view model raises it, with any name (absent included).
    static void Notify(AboutDialog const& dialog, std::optional<std::string> name)
    {
        // Calls the tracker's handler directly, so no setter comparison can hold the notification
        // back and the view model's value stays unchanged. The dialog must already have its
        // tracker.
        TrackerOf(dialog)->PropertyChanged_ViewModel(
            dialog.ViewModel(), std::make_shared<platform::xaml::data::PropertyChangedEventArgs>(std::move(name)));
    }
};

} // namespace Quillora::Views

namespace {

using platform::host::ContentDialogResult;
using platform::xaml::ElementTheme;
using platform::xaml::input::UserInput;
using Quillora::Views::AboutDialog;
using Quillora::Views::AboutDialogTestAccess;
namespace controls = platform::xaml::controls;

class AboutDialogTest : public dialogtests::DialogTest {
protected:
    // Opens the dialog as the about command does and leaves it open.
    platform::foundation::IAsyncOperation<ContentDialogResult> Open(AboutDialog& dialog)
    {
        // Queued before ShowAsync so that the host already knows to leave the dialog open when the
        // request arrives. Running the dispatcher then lets the dialog load, which is when its
        // bindings apply. The returned operation stays pending until the dialog is closed.
        host->EnqueueDialogLeftOpen();
        auto showing = dialog.ShowAsync();
        dispatcher->RunUntilIdle();
        EXPECT_EQ(host->OpenDialogs().size(), 1u);
        return showing;
    }

    static std::shared_ptr<controls::TextBlock> VersionText(AboutDialog& dialog)
    {
        return Named<controls::TextBlock>(dialog, "tblVersion");
    }
};

TEST_F(AboutDialogTest, ShowsThePackageVersionAndEitherButtonClosesIt)
{
    // Must precede AboutDialog::Create, because the version is read while the dialog and its view
    // model are made.
    dialogtests::VersionedPackage const package(files.Path() / "package", "2.10.0.7");
    for (auto const* button : { "btnOk", "btnClose" }) {
        SCOPED_TRACE(button);
        auto const dialog = AboutDialog::Create();
        auto const showing = Open(*dialog);
        EXPECT_EQ(host->OpenDialogs().back().Request.Title, "About Quillora");
        EXPECT_EQ(VersionText(*dialog)->Text(), "2.10.0.7");

        EXPECT_TRUE(UserInput::Click(Named<controls::Button>(*dialog, button)));
        dispatcher->RunUntilIdle();
        ASSERT_TRUE(showing.IsDone());
        // Both buttons go through the close command, so the result is None and does not tell which
        // was pressed.
        EXPECT_EQ(showing.GetResults(), ContentDialogResult::None);
        EXPECT_TRUE(host->OpenDialogs().empty());
        // OpenDialogs loses the entry on closing, while Dialogs keeps the record of every showing,
        // which is why the flag can still be read.
        EXPECT_TRUE(host->Dialogs().back().Hidden);
    }
}

TEST_F(AboutDialogTest, EachDialogHasItsOwnViewModelAndFreshVersionAndTakesTheWindowsTheme)
{
    frame->RequestedTheme(ElementTheme::Dark);
    auto const first = AboutDialog::Create();
    EXPECT_EQ(first->RequestedTheme(), ElementTheme::Dark);

    dialogtests::VersionedPackage const updated(files.Path() / "package", "1.2.0.0");
    frame->RequestedTheme(ElementTheme::Light);
    auto const second = AboutDialog::Create();
    EXPECT_NE(first, second);
    EXPECT_NE(first->ViewModel(), second->ViewModel());
    EXPECT_EQ(first->ViewModel()->VersionNumber(), "1.0.0.0");
    EXPECT_EQ(second->ViewModel()->VersionNumber(), "1.2.0.0");
    EXPECT_EQ(second->RequestedTheme(), ElementTheme::Light);
    EXPECT_EQ(first->RequestedTheme(), ElementTheme::Dark) << "taken once, at construction";
}

TEST_F(AboutDialogTest, WithoutAFrameworkElementAsWindowContentTheDialogCannotBeMade)
{
    window->Content(nullptr);
    // Construction takes the theme from the window's content, so without content it fails there,
    // before anything is shown.
    EXPECT_THROW(AboutDialog::Create(), platform::foundation::NullReferenceException);
}

TEST_F(AboutDialogTest, TheVersionTextFollowsOnlyNotificationsThatCanConcernIt)
{
    auto const dialog = AboutDialog::Create();
    auto const showing = Open(*dialog);
    auto const text = VersionText(*dialog);

    struct Case {
        std::optional<std::string> name;
        bool refreshes;
    };
    // By the usual XAML convention an absent or empty name stands for all properties, so both have
    // to refresh the text just as the exact name does.
    Case const cases[] {
        { std::nullopt, true },
        { "", true },
        { "VersionNumber", true },
        { "versionnumber", false }, // names compare exactly
        { "Other", false },
    };
    for (auto const& [name, refreshes] : cases) {
        SCOPED_TRACE(name.value_or("<absent>"));
        text->Text("stale");
        AboutDialogTestAccess::Notify(*dialog, name);
        EXPECT_EQ(text->Text(), refreshes ? "1.0.0.0" : "stale");
    }

    // Through the view model itself: a real change is shown, an equal one raises nothing.
    text->Text("stale");
    // Equal to the version already held, so the setter raises nothing and the stale text survives.
    // The next value differs and gets through.
    dialog->ViewModel()->VersionNumber("1.0.0.0");
    EXPECT_EQ(text->Text(), "stale");
    dialog->ViewModel()->VersionNumber("9.9.9.9");
    EXPECT_EQ(text->Text(), "9.9.9.9");
    dialog->ViewModel()->VersionNumber(std::nullopt);
    EXPECT_EQ(text->Text(), "") << "an absent version shows as the empty text";
    dialog->Hide();
}

TEST_F(AboutDialogTest, TheCommandsAreBoundOnceAndNotRefreshedByNotifications)
{
    auto const dialog = AboutDialog::Create();
    auto const ok = Named<controls::Button>(*dialog, "btnOk");
    auto const close = Named<controls::Button>(*dialog, "btnClose");
    EXPECT_EQ(ok->Command(), nullptr) << "bindings apply when the dialog starts loading";

    auto const showing = Open(*dialog);
    EXPECT_EQ(ok->Command(), dialog->CloseDialogCommand());
    EXPECT_EQ(close->Command(), dialog->CloseDialogCommand());

    // Cleared by hand so that a refresh would show. The absent name concerns every property, yet
    // the command stays null because its binding is applied only in a full update.
    ok->Command(nullptr);
    AboutDialogTestAccess::Notify(*dialog, std::nullopt);
    EXPECT_EQ(ok->Command(), nullptr);

    // A later full update after StopTracking sets them again.
    auto const bindings = AboutDialogTestAccess::BindingsOf(*dialog);
    bindings->Initialize();
    EXPECT_EQ(ok->Command(), nullptr) << "already initialized";
    // Initialize does its work once and then returns early; StopTracking clears that state, so the
    // following Initialize runs the full update again.
    bindings->StopTracking();
    bindings->Initialize();
    EXPECT_EQ(ok->Command(), dialog->CloseDialogCommand());
    dialog->Hide();
}

TEST_F(AboutDialogTest, NoElementCanBeDisconnected)
{
    auto const dialog = AboutDialog::Create();
    auto const bindings = AboutDialogTestAccess::BindingsOf(*dialog);
    // The refusal does not depend on the id, so a spread of numbers must all end in the same
    // exception.
    for (int id : { 0, 1, 2, 4, 99 }) {
        SCOPED_TRACE(id);
        try {
            bindings->DisconnectUnloadedObject(id);
            // Without this, a call that returned normally would let the test pass.
            ADD_FAILURE() << "no exception";
        } catch (platform::foundation::ArgumentException const& error) {
            EXPECT_NE(std::string(error.what()).find("No unloadable elements to disconnect."), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(AboutDialogTest, AViewModelThatOutlivesItsDialogDropsTheTrackerAtItsNextNotification)
{
    // Declared outside the inner scope so that the view model survives the dialog, while the weak
    // pointers only observe.
    std::shared_ptr<Quillora::ViewModels::AboutViewModel> viewModel;
    std::weak_ptr<AboutDialogTestAccess::Tracker> tracker;
    std::weak_ptr<AboutDialog> gone;
    {
        // Not shown: the host's record of a showing keeps its dialog.
        auto const dialog = AboutDialog::Create();
        // The dialog is never loaded here, so the bindings have to be started by hand for the
        // tracker to subscribe to the view model.
        AboutDialogTestAccess::BindingsOf(*dialog)->Initialize();
        viewModel = dialog->ViewModel();
        tracker = AboutDialogTestAccess::TrackerOf(*dialog);
        gone = dialog;
    }
    EXPECT_TRUE(gone.expired()) << "nothing the bindings made keeps the dialog alive";
    EXPECT_FALSE(tracker.expired()) << "the view model's handler still holds the tracker";

    // The value has to differ from the current one, or nothing would be raised. The handler then
    // finds its dialog gone and unsubscribes, which releases the last reference to the tracker.
    viewModel->VersionNumber("2.0.0.0");
    EXPECT_TRUE(tracker.expired());
}

} // namespace
