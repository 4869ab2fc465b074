/*
 * Checks which visual states the default CommandBar template offers and how the bar picks one.
 * Each test applies the template first, since the states hang on the template root, and then reads
 * the group's current state by name.
 */
#include <platform/xaml/VisualStateManager.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/controls/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace xaml = platform::xaml;
using xaml::controls::AppBarClosedDisplayMode;
using xaml::controls::CommandBar;
using xaml::controls::CommandBarOpenDirection;

namespace {

// Needs an applied template with at least one group; at(0) throws std::out_of_range otherwise. A
// group that has not entered a state reads as "(none)".
std::string CurrentState(CommandBar const& bar)
{
    auto const& groups = xaml::VisualStateManager::GetVisualStateGroups(bar.TemplateRoot());
    return groups.at(0)->CurrentState() ? groups.at(0)->CurrentState()->Name() : "(none)";
}

TEST(CommandBarStatesTests, TheDefaultTemplateHasALayoutRootGridWithTheDisplayModeStates)
{
    auto const bar = std::make_shared<CommandBar>();
    ASSERT_TRUE(bar->ApplyTemplate());
    auto const root = std::dynamic_pointer_cast<xaml::controls::Grid>(bar->TemplateRoot());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "LayoutRoot");
    auto const& groups = xaml::VisualStateManager::GetVisualStateGroups(root);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->Name(), "DisplayModeStates");
    for (auto const* name : { "CompactClosed", "CompactOpenUp", "CompactOpenDown", "MinimalClosed", "MinimalOpenUp",
             "MinimalOpenDown", "HiddenClosed", "HiddenOpenUp", "HiddenOpenDown" })
        EXPECT_NE(groups[0]->FindState(name), nullptr) << name;
}

TEST(CommandBarStatesTests, FollowsItsOpennessModeAndDirection)
{
    auto const bar = std::make_shared<CommandBar>();
    EXPECT_EQ(bar->OpenDirection(), CommandBarOpenDirection::Down);
    bar->ApplyTemplate();
    // The name is built from closed mode, openness and direction: Compact + Open + Down. Each
    // setter below changes one part, and the state follows without another call.
    bar->IsOpen(true);
    EXPECT_EQ(CurrentState(*bar), "CompactOpenDown");
    bar->OpenDirection(CommandBarOpenDirection::Up);
    EXPECT_EQ(CurrentState(*bar), "CompactOpenUp");
    bar->ClosedDisplayMode(AppBarClosedDisplayMode::Hidden);
    EXPECT_EQ(CurrentState(*bar), "HiddenOpenUp");
    bar->IsOpen(false);
    // A closed state carries no direction, so the name is "HiddenClosed" although the direction is
    // still Up.
    EXPECT_EQ(CurrentState(*bar), "HiddenClosed");
    EXPECT_EQ(bar->DisplayModeStateName(), "HiddenClosed");
}

} // namespace
