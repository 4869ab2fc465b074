/*
 * Exercises the life of a control template: set, built on application, searched for parts and
 * replaced, along with the visual states attached to its root. BarTemplate supplies a factory that
 * counts its runs and publishes the state group it made, so tests can see when building happens
 * and which state is current. ProbeBar records what the control finds during application, and
 * RenamingManager records state requests before redirecting some of them.
 */
#include "../../HostedTest.h"

#include <platform/xaml/VisualStateManager.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/TextBlock.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::xaml;
using namespace platform::xaml::controls;

namespace {

// Looks up its template part the way a derived control does.
class ProbeBar : public CommandBar {
public:
    std::vector<std::string> log;
    std::shared_ptr<DependencyObject> layoutRoot;

protected:
    // Runs once per application, after the new root exists. GetTemplateChild gives null when no
    // part has the name, so a root called "Other" logs "applied without root".
    void OnApplyTemplate() override
    {
        CommandBar::OnApplyTemplate();
        layoutRoot = GetTemplateChild("LayoutRoot");
        log.push_back(layoutRoot ? "applied with root" : "applied without root");
    }
};

// Turns "...OpenUp" into "...OpenDown", as a custom manager may.
class RenamingManager : public VisualStateManager {
public:
    std::vector<std::string> requests;

protected:
    // Only the name is changed; group and state still describe the original request. The base
    // class therefore has to go by the name for the redirect to take effect.
    bool GoToStateCore(std::shared_ptr<Control> const& control, std::shared_ptr<FrameworkElement> const& templateRoot,
        std::string const& stateName, std::shared_ptr<VisualStateGroup> const& group,
        std::shared_ptr<VisualState> const& state, bool useTransitions) override
    {
        requests.push_back(stateName);
        auto name = stateName;
        // 6 is the length of "OpenUp": "CompactOpenUp" has 13 characters, the first 7 are kept,
        // and the result is "CompactOpenDown". The suffix test also keeps the subtraction from
        // going below zero.
        if (name.ends_with("OpenUp"))
            name = name.substr(0, name.size() - 6) + "OpenDown";
        return VisualStateManager::GoToStateCore(control, templateRoot, name, group, state, useTransitions);
    }
};

class ControlTemplateTests : public platformtests::HostedTest {
protected:
    // Counts factory runs, which separates setting a template from building it.
    int built = 0;
    // Belongs to the most recently built tree and is null until a template has been applied; a
    // later build replaces it.
    std::shared_ptr<VisualStateGroup> group;

    // A template whose root is a Grid named "LayoutRoot" with a group of states.
    std::shared_ptr<ControlTemplate> BarTemplate(std::string rootName = "LayoutRoot")
    {
        // The root name is captured by value because the factory runs after BarTemplate has
        // returned. The captured fixture must outlive each template made here.
        return std::make_shared<ControlTemplate>([this, rootName]() -> std::shared_ptr<FrameworkElement> {
            ++built;
            auto root = std::make_shared<Grid>();
            root->Name(rootName);
            auto part = std::make_shared<TextBlock>();
            part->Name("Part");
            root->Children().Append(part);
            group = std::make_shared<VisualStateGroup>("DisplayModeStates");
            for (auto const* name : { "CompactClosed", "CompactOpenUp", "CompactOpenDown" })
                group->States().push_back(std::make_shared<VisualState>(name));
            VisualStateManager::GetVisualStateGroups(root).push_back(group);
            return root;
        });
    }
};

} // namespace

TEST_F(ControlTemplateTests, TheTemplateIsBuiltOnceAndItsPartsFoundByName)
{
    auto const bar = std::make_shared<ProbeBar>();
    bar->Template(nullptr); // without the bar's default template
    EXPECT_FALSE(bar->ApplyTemplate()) << "no template";
    bar->Template(BarTemplate());
    EXPECT_EQ(built, 0) << "built when applied, not when set";

    Window::Current()->Content(bar); // going live applies it
    EXPECT_EQ(built, 1);
    // False means that nothing was built: the current template is already applied, so the count
    // stays at 1.
    EXPECT_FALSE(bar->ApplyTemplate());
    EXPECT_EQ(built, 1);
    ASSERT_NE(bar->TemplateRoot(), nullptr);
    EXPECT_EQ(bar->layoutRoot, bar->TemplateRoot());
    EXPECT_EQ(bar->TemplateRoot()->Parent(), bar);
    EXPECT_TRUE(bar->TemplateRoot()->IsLoaded());
    EXPECT_EQ(bar->FindName("Part"), nullptr) << "template parts are not in the control's own names";

    // A new template replaces the tree at the next application.
    bar->Template(BarTemplate("Other"));
    // Setting a template drops the old root at once, and there is no root until the next
    // application builds one.
    EXPECT_EQ(bar->TemplateRoot(), nullptr);
    EXPECT_TRUE(bar->ApplyTemplate());
    // Two builds, two entries: the ApplyTemplate calls that returned false did not reach
    // OnApplyTemplate.
    EXPECT_EQ(bar->log, (std::vector<std::string> { "applied with root", "applied without root" }));
}

TEST_F(ControlTemplateTests, TheDefaultManagerRecordsTheStateOfTheTemplateRoot)
{
    auto const bar = std::make_shared<CommandBar>();
    bar->Template(nullptr); // without the bar's default template
    EXPECT_FALSE(VisualStateManager::GoToState(bar, "CompactOpenUp", true)) << "no template, no states";
    bar->Template(BarTemplate());
    // Nothing here calls ApplyTemplate, so GoToState has to apply the pending template itself
    // before it can find the state.
    EXPECT_TRUE(VisualStateManager::GoToState(bar, "CompactOpenUp", true));
    ASSERT_NE(group->CurrentState(), nullptr);
    EXPECT_EQ(group->CurrentState()->Name(), "CompactOpenUp");
    // An unknown state is reported by the return value and leaves the current state as it was.
    EXPECT_FALSE(VisualStateManager::GoToState(bar, "NoSuchState", false));
    EXPECT_EQ(group->CurrentState()->Name(), "CompactOpenUp");
}

TEST_F(ControlTemplateTests, ACustomManagerOnTheTemplateRootTakesOverEveryChange)
{
    auto const bar = std::make_shared<CommandBar>();
    bar->Template(BarTemplate());
    bar->ApplyTemplate();
    auto const manager = std::make_shared<RenamingManager>();
    // The manager is attached to the template root, not to the bar, so the template must be
    // applied first. A new root would not carry it over.
    VisualStateManager::SetCustomVisualStateManager(bar->TemplateRoot(), manager);
    EXPECT_EQ(VisualStateManager::GetCustomVisualStateManager(bar->TemplateRoot()), manager);

    EXPECT_TRUE(VisualStateManager::GoToState(bar, "CompactOpenUp", true));
    EXPECT_EQ(group->CurrentState()->Name(), "CompactOpenDown");
    EXPECT_TRUE(VisualStateManager::GoToState(bar, "CompactClosed", true));
    EXPECT_EQ(group->CurrentState()->Name(), "CompactClosed");
    // The requested names are logged before renaming, so the first entry ends in "Up" although the
    // group entered the "Down" state.
    EXPECT_EQ(manager->requests, (std::vector<std::string> { "CompactOpenUp", "CompactClosed" }));
}
