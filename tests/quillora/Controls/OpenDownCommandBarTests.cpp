/*
 * Checks a command bar that opens downwards where the standard one would open upwards. It does so
 * through a visual state manager placed on the root of its template, which rewrites the name of
 * the state asked for. The tests take the rewriting alone first, then the state a bar ends up in,
 * and last what happens when the template is replaced or its root is unsuitable. A bar has no
 * state to read until its template has been applied.
 */
#include <quillora/Controls/OpenDownCommandBar.h>
#include <quillora/Controls/OpenDownCommandBarVisualStateManager.h>

#include <platform/xaml/VisualStateManager.h>
#include <platform/xaml/controls/Border.h>
#include <platform/xaml/controls/ControlTemplate.h>
#include <platform/xaml/controls/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Quillora::Controls::OpenDownCommandBar;
using Quillora::Controls::OpenDownCommandBarVisualStateManager;
namespace xaml = platform::xaml;
using xaml::controls::CommandBar;
using xaml::controls::CommandBarOpenDirection;

namespace {

// The state the bar's display-mode group is in.
std::string CurrentState(CommandBar const& bar)
{
    auto const root = bar.TemplateRoot();
    // The results in parentheses match no state name, so a failed lookup shows its reason in the
    // failed comparison.
    if (!root)
        return "(no template)";
    for (auto const& group : xaml::VisualStateManager::GetVisualStateGroups(root)) {
        if (group->Name() == "DisplayModeStates")
            return group->CurrentState() ? group->CurrentState()->Name() : "(none)";
    }
    return "(no group)";
}

// A bar that would open upwards, opened.
template<class Bar>
std::shared_ptr<Bar> OpenedUpwards()
{
    auto bar = std::make_shared<Bar>();
    // Direction and template are in place before the bar opens, so opening is the step that picks
    // the state.
    bar->OpenDirection(CommandBarOpenDirection::Up);
    bar->ApplyTemplate();
    bar->IsOpen(true);
    return bar;
}

TEST(OpenDownCommandBarTests, RewritesOnlyNamesEndingInOpenUpInExactCase)
{
    struct Case {
        std::string name;
        std::string expected;
    };
    // Only the ending is swapped: CompactOpenUp keeps its Compact, and OpenUp, which is nothing
    // but the ending, becomes OpenDown. Names with another ending, another case or OpenUp at the
    // front come back as they went in, and so does the empty name, which is shorter than the
    // ending.
    for (auto const& [name, expected] : {
             Case { "CompactOpenUp", "CompactOpenDown" },
             Case { "OpenUp", "OpenDown" },
             Case { "CompactOpenDown", "CompactOpenDown" },
             Case { "CompactClosed", "CompactClosed" },
             Case { "compactopenup", "compactopenup" },
             Case { "MinimalOpenup", "MinimalOpenup" },
             Case { "OpenUpCompact", "OpenUpCompact" },
             Case { "", "" },
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(OpenDownCommandBarVisualStateManager::RewriteStateName(name), expected);
    }
}

TEST(OpenDownCommandBarTests, OpensDownWhereTheStandardBarOpensUp)
{
    // The standard bar goes through the same steps first, so the difference below comes from the
    // derived bar alone.
    EXPECT_EQ(CurrentState(*OpenedUpwards<CommandBar>()), "CompactOpenUp");
    auto const bar = OpenedUpwards<OpenDownCommandBar>();
    EXPECT_EQ(CurrentState(*bar), "CompactOpenDown");
    EXPECT_NE(std::dynamic_pointer_cast<OpenDownCommandBarVisualStateManager>(
                  xaml::VisualStateManager::GetCustomVisualStateManager(bar->TemplateRoot())),
        nullptr);

    // Changed while the bar is open and its direction still Up, so the state of the new mode has
    // to be turned downwards too.
    bar->ClosedDisplayMode(xaml::controls::AppBarClosedDisplayMode::Minimal);
    EXPECT_EQ(CurrentState(*bar), "MinimalOpenDown");
    bar->IsOpen(false);
    EXPECT_EQ(CurrentState(*bar), "MinimalClosed"); // other names pass unchanged
    // The bar is closed at this point; a downward state asked for by name is reached directly and
    // is not rewritten.
    EXPECT_TRUE(xaml::VisualStateManager::GoToState(bar, "MinimalOpenDown", false));
    EXPECT_EQ(CurrentState(*bar), "MinimalOpenDown");
}

TEST(OpenDownCommandBarTests, EveryTemplateGetsAManagerOfItsOwn)
{
    auto const bar = OpenedUpwards<OpenDownCommandBar>();
    auto const first = xaml::VisualStateManager::GetCustomVisualStateManager(bar->TemplateRoot());
    auto const original = bar->Template();
    // Loads the same content through a different template object, so the bar gets a new root of
    // the same shape. The old template is captured by value, which keeps it alive after the bar
    // has let go of it.
    bar->Template(std::make_shared<xaml::controls::ControlTemplate>([original] { return original->LoadContent(); }));
    bar->ApplyTemplate();
    auto const second = xaml::VisualStateManager::GetCustomVisualStateManager(bar->TemplateRoot());
    // Checked first, because a missing manager would also differ from the first one.
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST(OpenDownCommandBarTests, ATemplateWithoutALayoutRootGridLeavesTheStandardBehaviour)
{
    // The standard states, under a root of the wrong kind or name.
    auto const withRoot = [](std::function<std::shared_ptr<xaml::FrameworkElement>()> makeRoot) {
        // The root is made inside the template's function, so each load builds a tree of its own.
        // The maker is captured by value because the template outlives this call.
        return std::make_shared<xaml::controls::ControlTemplate>([makeRoot] {
            auto root = makeRoot();
            auto group = std::make_shared<xaml::VisualStateGroup>("DisplayModeStates");
            for (char const* state : { "CompactClosed", "CompactOpenUp", "CompactOpenDown" })
                group->States().push_back(std::make_shared<xaml::VisualState>(state));
            // Attached to the root, which is where CurrentState looks for the group.
            xaml::VisualStateManager::GetVisualStateGroups(root).push_back(group);
            return root;
        });
    };
    for (auto const& [what, controlTemplate] : {
             // Each template misses one condition only: the first has the right name on the wrong
             // kind of element, the second the right kind under the wrong name.
             std::pair { "a border named LayoutRoot", withRoot([] {
                 auto border = std::make_shared<xaml::controls::Border>();
                 border->Name("LayoutRoot");
                 return border;
             }) },
             std::pair { "a grid of another name", withRoot([] {
                 auto grid = std::make_shared<xaml::controls::Grid>();
                 grid->Name("Root");
                 return grid;
             }) },
         }) {
        SCOPED_TRACE(what);
        auto const bar = std::make_shared<OpenDownCommandBar>();
        bar->Template(controlTemplate);
        bar->OpenDirection(CommandBarOpenDirection::Up);
        ASSERT_TRUE(bar->ApplyTemplate());
        bar->IsOpen(true);
        // With no manager on the root nothing rewrites the name, so the bar opens upwards like the
        // standard one.
        EXPECT_EQ(xaml::VisualStateManager::GetCustomVisualStateManager(bar->TemplateRoot()), nullptr);
        EXPECT_EQ(CurrentState(*bar), "CompactOpenUp");
    }
}

} // namespace
