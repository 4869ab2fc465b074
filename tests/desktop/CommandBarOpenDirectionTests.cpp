/*
 * Checks on which side of its button a command bar's overflow menu opens, by showing a real window
 * and comparing screen positions. OpenedMenuSide gives the bar one secondary command, presents it,
 * opens it and measures; the test calls it with a fresh bar for the default, for Up and for the
 * subclass. A running QApplication is needed.
 */
#include <desktop/presenters/Presenter.h>

#include <quillora/Controls/OpenDownCommandBar.h>

#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/CommandBar.h>

#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace controls = platform::xaml::controls;

constexpr int WaitMilliseconds = 5000;

// Where the overflow menu of a shown bar opens, relative to its button.
enum class Side { Above, Below };

Side OpenedMenuSide(std::shared_ptr<controls::CommandBar> const& bar)
{
    auto secondary = std::make_shared<controls::AppBarButton>();
    secondary->Label(std::string("Settings"));
    bar->SecondaryCommands().Append(secondary);
    bar->ApplyTemplate();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(desktop::presenters::Presenter::Present(bar, &window));
    window.resize(400, 300);
    window.move(200, 300); // room above and below
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));

    bar->IsOpen(true);
    auto* const menu = window.findChild<QMenu*>(QStringLiteral("moreMenu"));
    auto* const button = window.findChild<QToolButton*>(QStringLiteral("moreButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu && menu->isVisible(); }, WaitMilliseconds));
    auto const buttonTop = button->mapToGlobal(QPoint(0, 0)).y();
    // Both values are screen coordinates. With the button's top at 320 and a height of 30, a menu
    // starting at 350 or lower on the screen counts as below, and one starting at 349 as above.
    auto const side = menu->geometry().top() >= buttonTop + button->height() ? Side::Below : Side::Above;
    bar->IsOpen(false);
    return side;
}

TEST(CommandBarOpenDirectionTests, TheOverflowMenuOpensTheWayTheBarsStateSays)
{
    auto const down = std::make_shared<controls::CommandBar>();
    EXPECT_EQ(OpenedMenuSide(down), Side::Below);

    auto const up = std::make_shared<controls::CommandBar>();
    up->OpenDirection(controls::CommandBarOpenDirection::Up);
    EXPECT_EQ(OpenedMenuSide(up), Side::Above);

    // Up is set here as well, yet the menu is expected below: the subclass does not let that
    // setting decide.
    auto const openDown = std::make_shared<Quillora::Controls::OpenDownCommandBar>();
    openDown->OpenDirection(controls::CommandBarOpenDirection::Up);
    EXPECT_EQ(OpenedMenuSide(openDown), Side::Below);
}

} // namespace
