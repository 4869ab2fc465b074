/*
 * Tests the settings view model against the application's settings store: the wrapping read at
 * initialization, the saves that follow a change, and the theme command. Initialization starts the
 * read without waiting for it, and a value that differs goes through the property setter, which
 * notifies at once and starts a save. Tests therefore call Settle before they look at the store.
 * Names raised by a view model collect in notified, which tests with several cases clear between
 * them. The theme lives in ThemeSelectorService, outside the view model, so the fixture resets it
 * before and after each test.
 */
#include <quillora/Helpers/ResourceExtensions.h>
#include <quillora/Services/ThemeSelectorService.h>
#include <quillora/ViewModels/SettingsViewModel.h>

#include "quillora/ProgramFixture.h"

#include <platform/appmodel/Package.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/storage/ApplicationData.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Grid.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Quillora::Services::ThemeSelectorService;
using Quillora::ViewModels::SettingsViewModel;
using platform::xaml::ElementTheme;
using platform::xaml::TextWrapping;
namespace foundation = platform::foundation;

namespace {

class SettingsViewModelTests : public testsupport::HeadlessTest {
protected:
    // The theme is static state that outlives a view model. Without the reset here and in the
    // destructor, a test that sets Dark would change the starting value of the next one.
    SettingsViewModelTests() { ThemeSelectorService::Theme(ElementTheme::Default); }
    ~SettingsViewModelTests() override { ThemeSelectorService::Theme(ElementTheme::Default); }

    // A view model whose notifications are recorded by name.
    std::shared_ptr<SettingsViewModel> MakeViewModel()
    {
        auto viewModel = std::make_shared<SettingsViewModel>();
        // Subscribed before any initialization, so the names that initialization raises are
        // counted too.
        viewModel->PropertyChanged([this](foundation::IInspectable const&, auto const& e) {
            notified.push_back(e->PropertyName().value_or("<absent>"));
        });
        return viewModel;
    }

    // Initialized, with the stored wrapping read and every save it started done.
    std::shared_ptr<SettingsViewModel> InitializedViewModel()
    {
        auto viewModel = MakeViewModel();
        Run(viewModel->EnsureInstanceInitializedAsync());
        Settle(*viewModel);
        return viewModel;
    }

    void Settle(SettingsViewModel const& viewModel)
    {
        // The order matters: the finished read may call the setter, which starts a save. Asking
        // for TextWrappingSaved before the read is done could return an earlier state and miss
        // that save. The dispatcher is emptied last, for whatever the two left queued.
        Run(viewModel.SettingValuesRead());
        Run(viewModel.TextWrappingSaved());
        dispatcher->RunUntilIdle();
    }

    static std::shared_ptr<platform::storage::PropertySet> Values()
    {
        return platform::storage::ApplicationData::Current()->LocalSettings()->Values();
    }

    // The stored text of the key, or absent.
    static std::optional<std::string> Stored(std::string const& key)
    {
        return foundation::UnboxText(Values()->Lookup(key));
    }

    std::size_t Count(std::string const& name) const { return std::count(notified.begin(), notified.end(), name); }

    std::vector<std::string> notified;
};

} // namespace

TEST_F(SettingsViewModelTests, StartsWithTheThemeInForceAndNoWrapWithoutReadingSettings)
{
    // The store says Wrap, so the NoWrap found below shows that constructing the view model did
    // not read it.
    Values()->Insert("TextWrapping", foundation::Box("2"));
    ThemeSelectorService::Theme(ElementTheme::Dark);
    auto const viewModel = MakeViewModel();
    dispatcher->RunUntilIdle();
    EXPECT_EQ(viewModel->ElementTheme(), ElementTheme::Dark);
    EXPECT_EQ(viewModel->TextWrapping(), TextWrapping::NoWrap);
    EXPECT_EQ(viewModel->VersionDescription(), std::nullopt);
    EXPECT_TRUE(notified.empty());
}

TEST_F(SettingsViewModelTests, InitializeAppliesTheStoredWrappingThroughTheSetter)
{
    // Leading blanks are valid JSON that a save would not write, so they show
    // whether the value was saved again.
    struct Case {
        char const* Stored;
        TextWrapping Expected;
        // With " 2" the setter sees NoWrap become Wrap, raises the name once and writes "2"
        // without the blank. With " 1" it finds NoWrap already held and returns before doing
        // either, so the blank stays.
        std::string StoredAfter;
    };
    Case const cases[] = {
        { " 2", TextWrapping::Wrap, "2" },
        { " 3", TextWrapping::WrapWholeWords, "3" },
        { " 1", TextWrapping::NoWrap, " 1" }, // the value already held: no save, no notification
        { " 0", TextWrapping::NoWrap, " 0" }, // names no wrapping, as a missing key reads
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Stored);
        // The fixture's list spans all cases; clearing it makes the count below belong to this
        // one.
        notified.clear();
        Values()->Insert("TextWrapping", foundation::Box(c.Stored));
        auto const viewModel = InitializedViewModel();
        EXPECT_EQ(viewModel->TextWrapping(), c.Expected);
        EXPECT_EQ(Count("TextWrapping"), c.Expected == TextWrapping::NoWrap ? 0u : 1u);
        EXPECT_EQ(Stored("TextWrapping"), c.StoredAfter);
    }
}

TEST_F(SettingsViewModelTests, WithoutAStoredWrappingNothingChangesAndNothingIsWritten)
{
    auto const viewModel = InitializedViewModel();
    EXPECT_EQ(viewModel->TextWrapping(), TextWrapping::NoWrap);
    EXPECT_EQ(Count("TextWrapping"), 0u);
    // Checks the key itself, since a default value written back would leave the property looking
    // just the same.
    EXPECT_FALSE(Values()->HasKey("TextWrapping"));
}

// A damaged settings file must not end in an exception nobody awaits: the
// value reads as missing and stays as it is.
TEST_F(SettingsViewModelTests, ADamagedStoredWrappingCountsAsMissingAndIsKept)
{
    struct Case {
        char const* Name;
        foundation::IInspectable Stored;
    };
    // The texts fail in different ways: some do not parse as one JSON value, others parse to
    // something that is no whole number. The last entry holds the right number but is not boxed as
    // text.
    Case const cases[] = {
        { "not JSON", foundation::Box("{wrap") },
        { "empty text", foundation::Box("") },
        { "JSON null", foundation::Box("null") },
        { "a JSON string", foundation::Box("\"Wrap\"") },
        { "two values", foundation::Box("2 3") },
        { "a fraction", foundation::Box("2.5") },
        { "a number, not a text", foundation::Box(std::int32_t { 2 }) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        notified.clear();
        Values()->Insert("TextWrapping", c.Stored);
        auto const viewModel = InitializedViewModel();
        EXPECT_EQ(viewModel->TextWrapping(), TextWrapping::NoWrap);
        EXPECT_EQ(Count("TextWrapping"), 0u);
        // Compares the boxed contents, so both a rewritten value and a changed type would be
        // noticed.
        EXPECT_TRUE(foundation::Object::Equals(Values()->Lookup("TextWrapping"), c.Stored));
        // Initialization does not wait for the read, so an exception escaping from it would
        // surface here rather than in Run.
        EXPECT_TRUE(dispatcher->TakeUnhandledExceptions().empty());
        EXPECT_EQ(viewModel->VersionDescription().has_value(), true) << "initialization went on";
    }
}

TEST_F(SettingsViewModelTests, InitializationRunsOnceAndDescribesTheVersion)
{
    Values()->Insert("TextWrapping", foundation::Box("2"));
    auto const viewModel = MakeViewModel();
    // Not passed to Run, so that IsDone tells whether the operation had finished by the time it
    // was returned.
    auto const first = viewModel->EnsureInstanceInitializedAsync();
    EXPECT_TRUE(first.IsDone()) << "it does not wait for the stored wrapping";
    Settle(*viewModel);
    ASSERT_EQ(viewModel->TextWrapping(), TextWrapping::Wrap);

    viewModel->TextWrapping(TextWrapping::NoWrap);
    Run(viewModel->EnsureInstanceInitializedAsync());
    Settle(*viewModel);
    EXPECT_EQ(viewModel->TextWrapping(), TextWrapping::NoWrap) << "the stored wrapping is not read again";
    // Counted over both initialization calls: the second one must not set the description again.
    EXPECT_EQ(Count("VersionDescription"), 1u);

    auto const version = platform::appmodel::Package::Current()->Id()->Version();
    EXPECT_EQ(viewModel->VersionDescription(),
        Quillora::Helpers::ResourceExtensions::GetLocalized("AppDisplayName") + " - " + std::to_string(version.Major)
            + "." + std::to_string(version.Minor) + "." + std::to_string(version.Build) + "."
            + std::to_string(version.Revision));
}

TEST_F(SettingsViewModelTests, SettingTheWrappingSavesAndNotifiesOnlyARealChange)
{
    auto const viewModel = InitializedViewModel();
    viewModel->TextWrapping(TextWrapping::NoWrap);
    Settle(*viewModel);
    EXPECT_EQ(Count("TextWrapping"), 0u);
    EXPECT_FALSE(Values()->HasKey("TextWrapping")) << "no save for the value already held";

    viewModel->TextWrapping(TextWrapping::WrapWholeWords);
    // Checked before Settle because the setter notifies and changes the property synchronously;
    // only the stored text has to wait for the save.
    EXPECT_EQ(Count("TextWrapping"), 1u);
    EXPECT_EQ(viewModel->TextWrapping(), TextWrapping::WrapWholeWords);
    Settle(*viewModel);
    EXPECT_EQ(Stored("TextWrapping"), "3");
}

TEST_F(SettingsViewModelTests, QuickSuccessiveWrappingChangesAreStoredInOrder)
{
    auto const viewModel = InitializedViewModel();
    // Neighbouring entries differ, also across the wrap-around and from one round to the next, so
    // every call below is a real change that starts a save.
    TextWrapping const sequence[] = { TextWrapping::Wrap, TextWrapping::NoWrap, TextWrapping::WrapWholeWords };
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Many saves in flight at once; the last one set must be the one that stays.
        TextWrapping last {};
        for (int i = 0; i < 30; ++i) {
            // The final value moves with the round: i = 29 gives index 29 % 3 = 2 in round 0, so
            // "3" must be stored, then index 0 and "2" in round 1, and index 1 and "1" in round 2.
            // A stale value from the round before can therefore not pass.
            last = sequence[(i + round) % 3];
            viewModel->TextWrapping(last);
        }
        // One wait covers all thirty saves, since TextWrappingSaved is asked for only after the
        // last of them was started.
        Settle(*viewModel);
        EXPECT_EQ(Stored("TextWrapping"), std::to_string(static_cast<int>(last)));
        EXPECT_EQ(viewModel->TextWrapping(), last);
    }
}

TEST_F(SettingsViewModelTests, AWrappingSaveTheSettingsFileRefusesIsDroppedWithoutNotice)
{
    // A file system of its own can be made read-only without affecting the rest of the test's
    // data. Mounting needs rights the test run may lack, in which case the test is skipped.
    programtests::TmpfsMount mount(dataRoot.Path() / "mounted", "size=1m");
    if (!mount.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs: " << mount.Error();
    platform::storage::ApplicationData::SetRootForTesting((mount.Folder() / "appdata").string());
    // Written while the mount still accepts writes. "1" is the NoWrap the view model starts with,
    // so initialization saves nothing and the stored text is known.
    Values()->Insert("TextWrapping", foundation::Box("1"));
    auto const viewModel = InitializedViewModel();
    ASSERT_TRUE(mount.RemountReadOnly());

    viewModel->TextWrapping(TextWrapping::Wrap);
    // A second change makes one refused save follow another; neither may disturb the property or
    // end as an unhandled exception.
    viewModel->TextWrapping(TextWrapping::WrapWholeWords);
    Settle(*viewModel);
    EXPECT_EQ(viewModel->TextWrapping(), TextWrapping::WrapWholeWords) << "the property keeps the new value";
    EXPECT_EQ(Stored("TextWrapping"), "1") << "the setting keeps the old one";
    EXPECT_TRUE(dispatcher->TakeUnhandledExceptions().empty());
    // Points the settings back at the fixture's own folder before mount goes out of scope, so
    // nothing later uses a path on it.
    platform::storage::ApplicationData::SetRootForTesting((dataRoot.Path() / "appdata").string());
}

TEST_F(SettingsViewModelTests, CommandsAreMadeOnceAndTheWrappingCommandDoesNothing)
{
    auto const viewModel = InitializedViewModel();
    auto const switchTheme = viewModel->SwitchThemeCommand();
    EXPECT_EQ(viewModel->SwitchThemeCommand(), switchTheme);
    EXPECT_TRUE(switchTheme->CanExecute(nullptr));
    auto const switchWrapping = viewModel->SwitchTextWrapping();
    EXPECT_EQ(viewModel->SwitchTextWrapping(), switchWrapping);
    EXPECT_TRUE(switchWrapping->CanExecute(nullptr));

    // Wrap differs from the value held, so a command that did anything with its parameter would
    // show in the property and the count.
    switchWrapping->Execute(foundation::Box(TextWrapping::Wrap));
    Settle(*viewModel);
    EXPECT_EQ(viewModel->TextWrapping(), TextWrapping::NoWrap);
    EXPECT_EQ(Count("TextWrapping"), 0u);
}

TEST_F(SettingsViewModelTests, TheThemeCommandDoesNothingBeforeInitialization)
{
    auto const root = std::make_shared<platform::xaml::controls::Grid>();
    // Gives the command an element it could theme, so that the Default found on root below is a
    // real result.
    platform::xaml::Window::Current()->Content(root);
    auto const viewModel = MakeViewModel();
    viewModel->SwitchThemeCommand()->Execute(foundation::Box(ElementTheme::Dark));
    dispatcher->RunUntilIdle();
    EXPECT_EQ(viewModel->ElementTheme(), ElementTheme::Default);
    EXPECT_EQ(ThemeSelectorService::Theme(), ElementTheme::Default);
    EXPECT_EQ(root->RequestedTheme(), ElementTheme::Default);
    EXPECT_FALSE(Values()->HasKey("AppBackgroundRequestedTheme"));
    EXPECT_TRUE(notified.empty());
}

TEST_F(SettingsViewModelTests, TheThemeCommandShowsAppliesAndSavesTheThemeEvenWhenUnchanged)
{
    auto const root = std::make_shared<platform::xaml::controls::Grid>();
    platform::xaml::Window::Current()->Content(root);
    auto const viewModel = InitializedViewModel();
    auto const command = viewModel->SwitchThemeCommand();
    // The command hands back no operation to wait for, so the save is awaited by watching the
    // store for up to ten seconds. The theme is stored as a JSON string, hence the quotes inside
    // the expected text.
    auto const waitForStored = [&](std::string const& text) {
        dispatcher->PumpUntil([&] { return Stored("AppBackgroundRequestedTheme") == text; }, std::chrono::seconds(10));
    };

    command->Execute(foundation::Box(ElementTheme::Dark));
    // No dispatcher run comes between Execute and these checks: the property, the service and the
    // window content all change within the call.
    EXPECT_EQ(viewModel->ElementTheme(), ElementTheme::Dark);
    EXPECT_EQ(Count("ElementTheme"), 1u);
    EXPECT_EQ(ThemeSelectorService::Theme(), ElementTheme::Dark);
    EXPECT_EQ(root->RequestedTheme(), ElementTheme::Dark) << "applied at once, before the save";
    waitForStored("\"Dark\"");

    // The same theme again: no notification, but applied and saved once more.
    root->RequestedTheme(ElementTheme::Light);
    // The element and the store now both say Light while the view model still holds Dark. Only a
    // fresh apply and a fresh save can bring Dark back, so waiting for the text cannot succeed on
    // the earlier save.
    Values()->Insert("AppBackgroundRequestedTheme", foundation::Box("\"Light\""));
    command->Execute(foundation::Box(ElementTheme::Dark));
    EXPECT_EQ(Count("ElementTheme"), 1u);
    EXPECT_EQ(root->RequestedTheme(), ElementTheme::Dark);
    waitForStored("\"Dark\"");

    // The parameter must be a boxed ElementTheme; a text naming a theme is not converted. The
    // exception reaches the caller directly and the theme held stays in place.
    EXPECT_THROW(command->Execute(foundation::Box("Light")), foundation::InvalidCastException);
    EXPECT_EQ(viewModel->ElementTheme(), ElementTheme::Dark);
}
