/*
 * Drives the static theme service through its stages: loading a stored JSON string into the
 * process-wide theme, applying that theme to the window's root element, and saving a new one. A
 * test arranges the local settings and, where needed, a root element, runs the operation to its
 * end, then checks the theme, the element and the stored text separately, because each can change
 * without the others. The theme is static and outlives a test, so the fixture resets it on both
 * sides.
 */
#include <quillora/Services/ThemeSelectorService.h>

#include "quillora/ProgramFixture.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/storage/ApplicationData.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Grid.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Quillora::Services::ThemeSelectorService;
using platform::xaml::ElementTheme;
namespace foundation = platform::foundation;

namespace {

// The tests write and read the settings under this key directly, so it has to equal the key the
// service uses. With another key, the Dark and Light cases would load as Default.
constexpr char Key[] = "AppBackgroundRequestedTheme";

class ThemeSelectorServiceTests : public testsupport::HeadlessTest {
protected:
    // Resets the theme before the test as well as after it, so a value left by other code in the
    // same process cannot leak in.
    ThemeSelectorServiceTests() { ThemeSelectorService::Theme(ElementTheme::Default); }
    ~ThemeSelectorServiceTests() override { ThemeSelectorService::Theme(ElementTheme::Default); }

    // Fetched anew on each call instead of being kept, because one test moves the data root and
    // then needs the settings of the new place.
    static std::shared_ptr<platform::storage::PropertySet> Values()
    {
        return platform::storage::ApplicationData::Current()->LocalSettings()->Values();
    }

    // A root element in the window, as the start-up puts the frame there.
    std::shared_ptr<platform::xaml::controls::Grid> ShowRoot()
    {
        auto root = std::make_shared<platform::xaml::controls::Grid>();
        platform::xaml::Window::Current()->Content(root);
        return root;
    }
};

} // namespace

TEST_F(ThemeSelectorServiceTests, InitializeReadsTheStoredNameAndLeavesTheSettingAsItIs)
{
    struct Case {
        char const* Name;
        foundation::IInspectable Stored; // null: no value under the key
        ElementTheme Expected;
    };
    // The stored text is JSON, so the quotes belong to the value: the Dark case holds six
    // characters, not four. Only an exact, correctly quoted name selects Dark or Light; the other
    // inputs end as Default.
    Case const cases[] = {
        { "nothing stored", nullptr, ElementTheme::Default },
        { "Dark", foundation::Box("\"Dark\""), ElementTheme::Dark },
        { "Light", foundation::Box("\"Light\""), ElementTheme::Light },
        { "Default", foundation::Box("\"Default\""), ElementTheme::Default },
        { "another case", foundation::Box("\"dark\""), ElementTheme::Default },
        { "another name", foundation::Box("\"Blue\""), ElementTheme::Default },
        { "padded name", foundation::Box("\" Dark\""), ElementTheme::Default },
        { "empty JSON string", foundation::Box("\"\""), ElementTheme::Default },
        { "empty text", foundation::Box(""), ElementTheme::Default },
        { "JSON null", foundation::Box("null"), ElementTheme::Default },
        // Damaged values read as missing instead of failing every activation.
        { "bare name, not JSON", foundation::Box("Dark"), ElementTheme::Default },
        { "truncated JSON", foundation::Box("\"Dar"), ElementTheme::Default },
        { "a JSON number", foundation::Box("2"), ElementTheme::Default },
        { "two values", foundation::Box("\"Dark\" \"Light\""), ElementTheme::Default },
        { "a number, not a text", foundation::Box(std::int32_t { 2 }), ElementTheme::Default },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        // The settings carry over from one round to the next, so a case without a value has to
        // remove the key, not merely skip the insert.
        if (c.Stored)
            Values()->Insert(Key, c.Stored);
        else
            Values()->Remove(Key);
        // Start elsewhere, so the read visibly decides.
        ThemeSelectorService::Theme(c.Expected == ElementTheme::Dark ? ElementTheme::Light : ElementTheme::Dark);
        EXPECT_NO_THROW(Run(ThemeSelectorService::InitializeAsync()));
        EXPECT_EQ(ThemeSelectorService::Theme(), c.Expected);
        // For the case with nothing stored, both sides are null, which has to compare as equal.
        EXPECT_TRUE(foundation::Object::Equals(Values()->Lookup(Key), c.Stored)) << "nothing is written back";
        // Counting the entries also catches a write under some other key, which the lookup above
        // would miss.
        EXPECT_EQ(Values()->Size(), c.Stored ? 1u : 0u);
    }
}

TEST_F(ThemeSelectorServiceTests, TheWindowTakesTheLoadedThemeOnlyWhenItIsApplied)
{
    auto const root = ShowRoot();
    Values()->Insert(Key, foundation::Box("\"Dark\""));
    Run(ThemeSelectorService::InitializeAsync());
    // Loading changes only the service's theme. The element keeps Default until SetRequestedTheme
    // copies the theme to it.
    EXPECT_EQ(root->RequestedTheme(), ElementTheme::Default);
    ThemeSelectorService::SetRequestedTheme();
    EXPECT_EQ(root->RequestedTheme(), ElementTheme::Dark);
}

TEST_F(ThemeSelectorServiceTests, ApplyingWithoutAFrameworkElementInTheWindowDoesNothing)
{
    ThemeSelectorService::Theme(ElementTheme::Dark);
    // The first call needs a window without content, so this is asserted before relying on it.
    ASSERT_EQ(platform::xaml::Window::Current()->Content(), nullptr);
    EXPECT_NO_THROW(ThemeSelectorService::SetRequestedTheme());
    // A plain UIElement is content but not a framework element, so this call meets a different
    // condition from the null content above.
    platform::xaml::Window::Current()->Content(std::make_shared<platform::xaml::UIElement>());
    EXPECT_NO_THROW(ThemeSelectorService::SetRequestedTheme());
}

TEST_F(ThemeSelectorServiceTests, SetThemeAppliesAndSavesEveryTime)
{
    auto const root = ShowRoot();
    // In the second round the service already holds Light, while the element and the setting are
    // put back to Dark. An early return for an unchanged theme would leave both at Dark and fail
    // here.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        root->RequestedTheme(ElementTheme::Dark);
        Values()->Insert(Key, foundation::Box("\"Dark\""));
        // The operation is kept and not yet run to its end, so the two checks that follow see what
        // the call did before returning.
        auto const operation = ThemeSelectorService::SetThemeAsync(ElementTheme::Light);
        EXPECT_EQ(ThemeSelectorService::Theme(), ElementTheme::Light);
        EXPECT_EQ(root->RequestedTheme(), ElementTheme::Light) << "applied before the save completes";
        Run(operation);
        EXPECT_EQ(foundation::UnboxText(Values()->Lookup(Key)), "\"Light\"");
    }
}

TEST_F(ThemeSelectorServiceTests, ASavedThemeIsReadBackAtTheNextActivation)
{
    for (auto const theme : { ElementTheme::Dark, ElementTheme::Default, ElementTheme::Light }) {
        SCOPED_TRACE(static_cast<int>(theme));
        Run(ThemeSelectorService::SetThemeAsync(theme));
        // Overwrites the theme in memory with a different one, so only the stored text can bring
        // the saved theme back. For Default the interim value is Dark.
        ThemeSelectorService::Theme(theme == ElementTheme::Dark ? ElementTheme::Light : ElementTheme::Dark);
        Run(ThemeSelectorService::InitializeAsync());
        EXPECT_EQ(ThemeSelectorService::Theme(), theme);
    }
}

TEST_F(ThemeSelectorServiceTests, AFailedSaveEndsTheOperationButTheThemeStaysApplied)
{
    // A small file system of its own can be turned read-only later, which makes a real write fail.
    programtests::TmpfsMount mount(dataRoot.Path() / "mounted", "size=1m");
    if (!mount.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs: " << mount.Error();
    platform::storage::ApplicationData::SetRootForTesting((mount.Folder() / "appdata").string());
    // Stored while the mount is still writable, so there is an earlier value that the failed save
    // must leave in place. The remount therefore has to come after this line.
    Values()->Insert(Key, foundation::Box("\"Light\""));
    ASSERT_TRUE(mount.RemountReadOnly());
    auto const root = ShowRoot();

    EXPECT_THROW(Run(ThemeSelectorService::SetThemeAsync(ElementTheme::Dark)), foundation::IOException);
    // The new theme is set and applied before the save is attempted, and the failure does not roll
    // it back. Memory and storage now differ: Dark is shown, Light is stored.
    EXPECT_EQ(ThemeSelectorService::Theme(), ElementTheme::Dark);
    EXPECT_EQ(root->RequestedTheme(), ElementTheme::Dark);
    EXPECT_EQ(foundation::UnboxText(Values()->Lookup(Key)), "\"Light\"");
    // Points the data root back to the fixture's folder while the mount object is still alive; it
    // is destroyed only when the test returns.
    platform::storage::ApplicationData::SetRootForTesting((dataRoot.Path() / "appdata").string());
}
