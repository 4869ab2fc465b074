/*
 * Checks how elements form a tree and what follows from their place in it. An element gets its
 * parent from the slot that holds it, whether a child list, content or a command list, and theme,
 * name search and loading events all work along those links. Being live starts at the window or at
 * a shown dialog: attaching a tree there raises Loading and Loaded through it, and detaching
 * raises Unloaded. The fixture's log collects these events by element name so that their order can
 * be compared.
 */
#include "../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Border.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/StackPanel.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/controls/UserControl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml;
using namespace platform::xaml::controls;

namespace {

class ElementTreeTests : public platformtests::HostedTest {
protected:
    std::vector<std::string> log;

    // Makes an element that reports its loading events to the log. The name is captured by value
    // because the handlers run long after this call has returned. They do not capture the element,
    // which would then keep itself alive through its own handlers.
    template<class T>
    std::shared_ptr<T> Named(std::string name)
    {
        auto element = std::make_shared<T>();
        element->Name(name);
        element->Loading([this, name](auto const&, auto const&) { log.push_back("loading " + name); });
        element->Loaded([this, name](auto const&, auto const&) { log.push_back("loaded " + name); });
        element->Unloaded([this, name](auto const&, auto const&) { log.push_back("unloaded " + name); });
        return element;
    }
};

} // namespace

// The rule is checked when an element is put into a slot, before anything is stored, so a refused
// call leaves both the old and the new parent as they were.
TEST_F(ElementTreeTests, AnElementHasAtMostOneParent)
{
    auto const first = std::make_shared<StackPanel>();
    auto const second = std::make_shared<Grid>();
    auto const text = std::make_shared<TextBlock>();
    first->Children().Append(text);
    EXPECT_EQ(text->Parent(), first);

    // Elsewhere, in every kind of slot: refused, and nothing changes.
    EXPECT_THROW(second->Children().Append(text), InvalidOperationException);
    EXPECT_EQ(second->Children().Size(), 0u);
    auto const control = std::make_shared<ContentControl>();
    EXPECT_THROW(control->Content(text), InvalidOperationException);
    EXPECT_EQ(control->Content(), nullptr);
    auto const border = std::make_shared<Border>();
    EXPECT_THROW(border->Child(text), InvalidOperationException);
    EXPECT_THROW(Window::Current()->Content(text), InvalidOperationException);
    EXPECT_EQ(Window::Current()->Content(), nullptr);
    EXPECT_THROW(first->Children().Append(text), InvalidOperationException) << "not twice in one list either";
    // An element cannot be its own child; this is the shortest possible cycle.
    EXPECT_THROW(first->Children().Append(first), InvalidOperationException);

    // Once removed it may go elsewhere.
    EXPECT_TRUE(first->Children().Remove(text));
    EXPECT_EQ(text->Parent(), nullptr);
    control->Content(text);
    EXPECT_EQ(text->Parent(), control);
    // Content may be something other than an element. A boxed string takes the slot and has no
    // parent to set.
    control->Content(Box("text"));
    EXPECT_EQ(text->Parent(), nullptr) << "replaced content lets go of its element";

    // A cycle is refused.
    border->Child(control);
    // The border already holds the control, so accepting this would make each the parent of the
    // other and a walk up the tree would never end.
    EXPECT_THROW(control->Content(border), InvalidOperationException);
}

TEST_F(ElementTreeTests, CommandsAreChildrenOfTheirBar)
{
    auto const bar = std::make_shared<CommandBar>();
    auto const save = std::make_shared<AppBarButton>();
    auto const about = std::make_shared<AppBarButton>();
    auto const content = std::make_shared<TextBlock>();
    bar->PrimaryCommands().Append(save);
    bar->SecondaryCommands().Append(about);
    bar->Content(content);
    EXPECT_EQ(save->Parent(), bar);
    // The order is content, primary commands, secondary commands, whatever the order of the calls:
    // content was set last and still comes first.
    EXPECT_EQ(bar->ChildElements(), (std::vector<std::shared_ptr<UIElement>> { content, save, about }));
    // Both lists belong to the same bar, yet the button may be in only one of them, just as with
    // two different parents.
    EXPECT_THROW(bar->SecondaryCommands().Append(save), InvalidOperationException);
    // Clearing a list has to release each element in it, or the button could never be added
    // elsewhere.
    bar->PrimaryCommands().Clear();
    EXPECT_EQ(save->Parent(), nullptr);
}

TEST_F(ElementTreeTests, TheActualThemeIsTheNearestRequestedOne)
{
    // One row of the table: the themes requested from the root down to the element itself, then
    // the theme the element should end up with.
    struct Case {
        ElementTheme outer, inner, own, expected;
    };
    auto const D = ElementTheme::Default, L = ElementTheme::Light, K = ElementTheme::Dark;
    // The search starts at the element and goes up until something other than Default is
    // requested. In { L, K, D, K } the element asks for nothing, the panel asks for Dark, and the
    // root's Light is never reached.
    for (auto const& c : std::vector<Case> {
             { D, D, D, L }, // nothing requested: the default
             { K, D, D, K }, // the root's
             { L, K, D, K }, // the nearest ancestor's
             { K, L, K, K }, // its own
             { K, D, L, L },
         }) {
        // Names the failing row by its three requested themes, since every row runs the same
        // checks.
        SCOPED_TRACE(std::to_string(int(c.outer)) + std::to_string(int(c.inner)) + std::to_string(int(c.own)));
        auto const outer = std::make_shared<UserControl>();
        auto const inner = std::make_shared<StackPanel>();
        auto const own = std::make_shared<TextBlock>();
        outer->Content(inner);
        inner->Children().Append(own);
        outer->RequestedTheme(c.outer);
        inner->RequestedTheme(c.inner);
        own->RequestedTheme(c.own);
        EXPECT_EQ(own->ActualTheme(), c.expected);
    }
}

TEST_F(ElementTreeTests, ChangingARequestedThemeTellsTheElementsWhoseThemeChanged)
{
    auto const root = std::make_shared<Grid>();
    auto const follows = std::make_shared<TextBlock>();
    auto const pinned = std::make_shared<TextBlock>();
    // A request of its own shields this element from the root: its actual theme is Light
    // throughout, so it must not report a change.
    pinned->RequestedTheme(ElementTheme::Light);
    root->Children().Append(follows);
    root->Children().Append(pinned);
    std::vector<std::string> changed;
    root->ActualThemeChanged([&](auto const&, auto const&) { changed.push_back("root"); });
    follows->ActualThemeChanged([&](auto const&, auto const&) { changed.push_back("follows"); });
    pinned->ActualThemeChanged([&](auto const&, auto const&) { changed.push_back("pinned"); });

    root->RequestedTheme(ElementTheme::Dark);
    EXPECT_EQ(follows->ActualTheme(), ElementTheme::Dark);
    EXPECT_EQ(pinned->ActualTheme(), ElementTheme::Light);
    root->RequestedTheme(ElementTheme::Light); // the same as the default: still a change from Dark
    root->RequestedTheme(ElementTheme::Default); // Light either way: no change
    // Light to Dark and Dark to Light each report the root and then its follower, giving four
    // entries. The last step, Light to Default, adds none because only the request changed and not
    // the actual theme.
    EXPECT_EQ(changed, (std::vector<std::string> { "root", "follows", "root", "follows" }));
}

TEST_F(ElementTreeTests, WindowContentRaisesLoadingParentsFirstThenLoaded)
{
    auto const page = Named<UserControl>("page");
    auto const grid = Named<Grid>("grid");
    auto const text = Named<TextBlock>("text");
    auto const bar = Named<CommandBar>("bar");
    auto const button = Named<AppBarButton>("button");
    page->Content(grid);
    grid->Children().Append(text);
    grid->Children().Append(bar);
    bar->PrimaryCommands().Append(button);
    EXPECT_TRUE(log.empty()) << "nothing is live before it reaches the window";

    auto const window = Window::Current();
    // Two full passes are expected, both with parents before children: Loading for the whole tree
    // first, and only then Loaded. A Loading handler can therefore still prepare things before any
    // element reports Loaded.
    window->Content(page);
    EXPECT_EQ(log,
        (std::vector<std::string> { "loading page", "loading grid", "loading text", "loading bar", "loading button",
            "loaded page", "loaded grid", "loaded text", "loaded bar", "loaded button" }));
    EXPECT_TRUE(button->IsLoaded());

    // A child added to a live tree goes live at once; one removed leaves.
    log.clear();
    auto const late = Named<TextBlock>("late");
    grid->Children().Append(late);
    grid->Children().Remove(text);
    // Only the element that was added or removed raises events; the grid and its other children,
    // already live, stay silent.
    EXPECT_EQ(log, (std::vector<std::string> { "loading late", "loaded late", "unloaded text" }));

    log.clear();
    auto const next = Named<Grid>("next");
    window->Content(next);
    EXPECT_FALSE(page->IsLoaded());
    // Old content leaves before the new arrives. Only the first and last entries are compared, so
    // the order among the old page's descendants is left open here.
    EXPECT_EQ(log.front(), "unloaded page");
    EXPECT_EQ(log.back(), "loaded next");
}

TEST_F(ElementTreeTests, ShowingADialogRaisesLoadingOnItsTreeBeforeTheHostSeesIt)
{
    // The host's answer is queued before the dialog is shown, so that ShowAsync can finish without
    // a user.
    host->EnqueueDialogResult(ContentDialogResult::Primary);
    auto const dialog = Named<ContentDialog>("dialog");
    auto const body = Named<TextBlock>("body");
    dialog->Content(body);
    // A Loading handler (as a binding's first update does) sets what is shown.
    dialog->Loading([&](auto const&, auto const&) { dialog->Title(Box("Bound title")); });

    // The dialog has closed again by the time Run returns, which is why the log already holds the
    // Unloaded entries.
    EXPECT_EQ(Run(dialog->ShowAsync()), ContentDialogResult::Primary);
    EXPECT_EQ(log, (std::vector<std::string> { "loading dialog", "loading body", "loaded dialog", "loaded body",
                       "unloaded dialog", "unloaded body" }));
    ASSERT_EQ(host->Dialogs().size(), 1u);
    // The handler set the title during Loading. Finding it in the request shows that the host's
    // copy was filled in after that event.
    EXPECT_EQ(host->Dialogs()[0].Request.Title, "Bound title");
}

TEST_F(ElementTreeTests, FindNameSearchesTheTreeInChildOrder)
{
    auto const page = std::make_shared<UserControl>();
    auto const grid = std::make_shared<Grid>();
    auto const first = std::make_shared<TextBlock>();
    auto const nested = std::make_shared<Border>();
    auto const second = std::make_shared<TextBlock>();
    page->Content(grid);
    grid->Children().Append(nested);
    grid->Children().Append(first);
    nested->Child(second);
    first->Name("title");
    second->Name("title");
    grid->Name("root");
    // The grid's first child is the border, so its inner text is reached before the grid's second
    // child, although that one sits higher in the tree. A search level by level would give first
    // instead.
    EXPECT_EQ(page->FindName("title"), second) << "depth first";
    EXPECT_EQ(page->FindName("root"), grid);
    EXPECT_EQ(page->FindName("missing"), nullptr);
}

TEST_F(ElementTreeTests, ResourcesAreFoundByKeyValueAndInMergedDictionaries)
{
    auto const element = std::make_shared<Grid>();
    auto const resources = element->Resources();
    EXPECT_EQ(element->Resources(), resources) << "made once";
    auto const merged = std::make_shared<ResourceDictionary>();
    // Each Box call makes a new key object, so entries are found only because keys are compared by
    // value.
    merged->Insert(Box("Accent"), Box("merged"));
    merged->Insert(Box("Only"), Box("merged only"));
    resources->MergedDictionaries().push_back(merged);
    // Insert tells whether it replaced an entry of this very dictionary. The "Accent" in the
    // merged one does not count, so the first call gives false and the second true.
    EXPECT_FALSE(resources->Insert(Box("Accent"), Box("own")));
    EXPECT_TRUE(resources->Insert(Box("Accent"), Box("own again")));

    // The dictionary's own entry wins over a merged one with the same key; merged dictionaries
    // serve only keys it lacks, such as "Only".
    EXPECT_EQ(Unbox<std::string>(resources->Lookup(Box("Accent"))), "own again");
    EXPECT_EQ(Unbox<std::string>(resources->Lookup(Box("Only"))), "merged only");
    EXPECT_TRUE(resources->HasKey(Box("Only")));
    EXPECT_EQ(resources->TryLookup(Box("Missing")), nullptr);
    // Lookup treats a missing key as an error, while TryLookup above answers null for the same
    // key.
    EXPECT_THROW(resources->Lookup(Box("Missing")), ArgumentException);
}
