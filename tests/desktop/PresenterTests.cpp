// Presenters of containers and command bars after the window is shown: the
// widgets follow the element tree as the program changes it.

#include <desktop/DesktopDispatcher.h>
#include <desktop/presenters/CommandBarPresenter.h>
#include <desktop/presenters/Presenter.h>

#include <quillora/Helpers/RelayCommand.h>

#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Visibility.h>
#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/AppBarSeparator.h>
#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/StackPanel.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/controls/ToolTipService.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace controls = platform::xaml::controls;
using desktop::presenters::CommandBarPresenter;
using desktop::presenters::Presenter;
using platform::xaml::GridLength;
using platform::xaml::Visibility;

std::shared_ptr<controls::TextBlock> Block(std::string const& text)
{
    auto block = std::make_shared<controls::TextBlock>();
    block->Text(text);
    return block;
}

// A top-level widget that shows one element, shown on the offscreen screen.
class ShownElement : public testing::Test {
protected:
    // Presents the element in a fresh window and waits until that window is exposed, because the
    // visibility checks in the tests mean nothing before then.
    void Show(std::shared_ptr<platform::xaml::UIElement> const& element)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The window is handed over as the parent and so owns the widget; shown is only a plain
        // pointer to it.
        shown = Presenter::Present(element, window.get());
        layout->addWidget(shown);
        window->resize(500, 300);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The label showing the text, or null.
    QLabel* Label(QString const& text) const
    {
        // Hidden labels are found too, among them those of removed elements that are still waiting
        // to be deleted. That is why tests poll until this gives null after a removal.
        for (auto* label : window->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }

    // The texts of the labels in the layout of the shown widget, in its order.
    QStringList LaidOut() const
    {
        QStringList texts;
        // A widget without a layout gives an empty list. Layout items that hold no widget, or one
        // that is not a label, are passed over by the cast.
        for (int i = 0; shown->layout() && i < shown->layout()->count(); ++i)
            if (auto* label = qobject_cast<QLabel*>(shown->layout()->itemAt(i)->widget()))
                texts << label->text();
        return texts;
    }

    // Declared before the window and therefore destroyed after it: the widgets go while the
    // dispatcher is still current. The members of derived fixtures are built after these, so their
    // elements are created with the dispatcher in place.
    std::shared_ptr<desktop::DesktopDispatcher> dispatcher = std::make_shared<desktop::DesktopDispatcher>();
    platform::foundation::Dispatcher::CurrentScope scope { dispatcher };
    std::unique_ptr<QWidget> window;
    QWidget* shown = nullptr;
};

// A grid of three rows and two columns that is already on screen, with one text in it, when a test
// begins. The tests then change the element tree and look at the widgets.
class GridPresenterTest : public ShownElement {
protected:
    GridPresenterTest()
    {
        // Row 0 takes the height of its content, row 1 is closed with a height of 0, and row 2
        // takes the space that is left. The tests refer to these rows by index.
        for (auto const& height : { GridLength::Auto(), GridLength::Pixels(0), GridLength::Star() }) {
            auto row = std::make_shared<controls::RowDefinition>();
            row->Height(height);
            grid->RowDefinitions().push_back(row);
        }
        for (int i = 0; i < 2; ++i)
            grid->ColumnDefinitions().push_back(std::make_shared<controls::ColumnDefinition>());
        // No row or column is set for this child, so it starts in cell (0, 0).
        grid->Children().Append(first);
        Show(grid);
    }

    // Row and column of the label's widget in the grid's layout; -1 when not there.
    std::pair<int, int> CellOf(QWidget* widget) const
    {
        auto* layout = qobject_cast<QGridLayout*>(shown->layout());
        // A null widget, or a layout that is not a grid, ends up as -1 here as well, so callers
        // can pass the result of Label without checking it.
        int const index = layout && widget ? layout->indexOf(widget) : -1;
        if (index < 0)
            return { -1, -1 };
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return { row, column };
    }

    std::shared_ptr<controls::Grid> grid = std::make_shared<controls::Grid>();
    std::shared_ptr<controls::TextBlock> first = Block("first");
};

// Walks a shown grid through adding, inserting, moving, removing and clearing, and checks after
// each step that widgets follow and that untouched children keep theirs.
TEST_F(GridPresenterTest, ChildrenAddedRemovedAndMovedAfterShowFollow)
{
    auto const second = Block("second");
    // The cell is chosen before the child is added, so its widget must appear in (2, 1) straight
    // away and not in the first cell.
    controls::Grid::SetRow(second, 2);
    controls::Grid::SetColumn(second, 1);
    grid->Children().Append(second);
    ASSERT_NE(Label("second"), nullptr) << "a child added after show is shown";
    // The label exists at once, but becoming visible may need a turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Label("second")->isVisible(); }, 2000));
    EXPECT_EQ(CellOf(Label("second")), std::make_pair(2, 1));
    EXPECT_GT(Label("second")->width(), 0);

    // A kept child keeps its widget.
    QPointer<QLabel> const kept = Label("first");
    // Inserting at the front moves "first" from index 0 to index 1. Its widget must still be the
    // same object, not a newly made one.
    grid->Children().InsertAt(0, Block("zeroth"));
    EXPECT_EQ(Label("first"), kept.data());
    ASSERT_NE(Label("zeroth"), nullptr);
    EXPECT_EQ(CellOf(Label("zeroth")), std::make_pair(0, 0));

    // Moving a child to another cell moves its widget.
    controls::Grid::SetRow(first, 2);
    controls::Grid::SetColumn(first, 5); // past the last column: the last one
    // Column 5 does not exist in a grid of two columns, so the widget lands in the last one, index
    // 1, of row 2.
    EXPECT_EQ(CellOf(kept), std::make_pair(2, 1));

    ASSERT_TRUE(grid->Children().Remove(second));
    // Removal hides the widget at once while its deletion waits for the event loop. Label
    // therefore still finds it here, and the next line waits until it is gone.
    EXPECT_FALSE(Label("second")->isVisible()) << "a removed child's widget goes";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Label("second") == nullptr; }, 2000));
    // The removed element no longer reaches a widget (none is left to crash on).
    second->Text(std::string("changed"));
    EXPECT_EQ(Label("changed"), nullptr);

    grid->Children().Clear();
    // The QPointer turns null when its label is deleted, so this waits for the deletion itself and
    // not just for the label to be hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return kept.isNull() && Label("zeroth") == nullptr; }, 2000));
}

// A child shows only when its Visibility is Visible and its row is open. The test goes through the
// combinations and expects each change to take effect at once, without waiting.
TEST_F(GridPresenterTest, VisibilityAndZeroHeightRowsAfterShow)
{
    auto* label = Label("first");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    first->Visibility(Visibility::Collapsed);
    EXPECT_FALSE(label->isVisible());
    first->Visibility(Visibility::Visible);
    EXPECT_TRUE(label->isVisible());

    // The row of height 0 hides what is in it, whatever its Visibility says.
    controls::Grid::SetRow(first, 1);
    // Row 1 is the one with height 0.
    EXPECT_FALSE(label->isVisible());
    first->Visibility(Visibility::Collapsed);
    // Setting Visible again must not show the widget on its own, because the closed row still
    // hides it.
    first->Visibility(Visibility::Visible);
    EXPECT_FALSE(label->isVisible());
    // Opening the row shows it.
    grid->RowDefinitions()[1]->Height(GridLength::Auto());
    EXPECT_TRUE(label->isVisible());
    // A collapsed child stays hidden when its row opens.
    grid->RowDefinitions()[1]->Height(GridLength::Pixels(0));
    // Collapsed while the row is closed, so nothing changes on screen at this moment. The row
    // opening below must still respect it.
    first->Visibility(Visibility::Collapsed);
    grid->RowDefinitions()[1]->Height(GridLength::Auto());
    EXPECT_FALSE(label->isVisible());
}

// A ContentDialog may be a child of a page like any other element, but it must not get a widget
// there that covers the rest and takes their clicks.
TEST_F(GridPresenterTest, ADialogInTheTreeIsNeverDrawnOverItsNeighbours)
{
    auto const dialog = std::make_shared<controls::ContentDialog>();
    grid->Children().Append(dialog);
    auto const button = std::make_shared<controls::Button>();
    button->Content(platform::foundation::Box("Press"));
    int clicks = 0;
    button->Click([&](auto const&, auto const&) { ++clicks; });
    grid->Children().Append(button);
    auto* push = window->findChild<QPushButton*>();
    ASSERT_NE(push, nullptr);
    // Lets anything that is created or shown late appear before the children are counted.
    QApplication::processEvents();
    // Only direct children are examined, as a stray dialog widget would lie beside the label and
    // the button.
    for (auto* widget : shown->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(widget == push || widget == Label("first")) << "the dialog has a widget in the page";
    QTest::mouseClick(push, Qt::LeftButton);
    // Moving things around leaves it out still.
    grid->Children().Remove(button);
    // Putting the button back triggers another update of the children, which is another chance for
    // the dialog to slip in.
    grid->Children().InsertAt(0, button);
    // The button's former widget may live on until the event loop deletes it, so there can be
    // three children for a moment: the label, the old button and the new one. It must settle at
    // two.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shown->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() == 2; }, 2000));
    // The one real click arrived, so nothing lay over the button, and moving the button did not
    // run its handler again.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShownElement, AButtonWhoseClickRemovesItGoesSafely)
{
    auto const panel = std::make_shared<controls::StackPanel>();
    auto const button = std::make_shared<controls::Button>();
    button->Content(platform::foundation::Box("Remove me"));
    // The handler captures by reference. A copy of the shared pointer to the button, stored in the
    // button's own handler, would keep the button alive for good.
    button->Click([&](auto const&, auto const&) { panel->Children().Remove(button); });
    panel->Children().Append(button);
    Show(panel);
    QPointer<QPushButton> const push = window->findChild<QPushButton*>();
    ASSERT_NE(push, nullptr);
    // The widget is still in its own mouse handling when the click removes it.
    QTest::mouseClick(push, Qt::LeftButton);
    // Right after the click the widget may already be deleted or only hidden; both are accepted
    // here, and the next line waits for the deletion.
    EXPECT_TRUE(push.isNull() || !push->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return push.isNull(); }, 2000)) << "the widget is deleted after the click";
    // The element no longer reaches a presenter.
    button->Content(platform::foundation::Box("Changed"));
    // With the widget gone, changing the element must have no effect and must not touch the
    // deleted object.
    button->IsEnabled(false);
}

// One child is there before the panel is shown and the others come later, so the order depends on
// how changes are followed and not on the first build.
TEST_F(ShownElement, AStackPanelKeepsItsChildrensOrder)
{
    auto const panel = std::make_shared<controls::StackPanel>();
    auto const a = Block("a");
    auto const b = Block("b");
    panel->Children().Append(a);
    Show(panel);
    panel->Children().Append(b);
    panel->Children().InsertAt(0, Block("c"));
    // "a" was first, "b" went behind it and "c" was put in front: c, a, b.
    EXPECT_EQ(LaidOut(), (QStringList { "c", "a", "b" }));
    // A move: out and back in at another place.
    panel->Children().Remove(a);
    panel->Children().Append(a);
    EXPECT_EQ(LaidOut(), (QStringList { "c", "b", "a" }));
    // The old label of "a" may still be waiting for deletion, hidden, and may be found first, so
    // the visible one is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Label("a") && Label("a")->isVisible(); }, 2000));
    // The order is now c, b, a, so index 1 is "b".
    panel->Children().RemoveAt(1);
    EXPECT_EQ(LaidOut(), (QStringList { "c", "a" }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Label("b") == nullptr; }, 2000));
}

// A command bar with one primary and one secondary command, each with a
// command whose CanExecute the test switches.
class CommandBarPresenterTest : public ShownElement {
protected:
    // Both buttons share one command, so a single switch of canExecute affects the bar and the
    // menu. The names given here become the object names by which the helpers find the widgets.
    CommandBarPresenterTest()
    {
        primary->Name("primary");
        primary->Label(std::string("Save"));
        primary->Command(command);
        secondary->Name("secondary");
        secondary->Label(std::string("Settings"));
        secondary->Icon(std::string("Setting"));
        secondary->Command(command);
        controls::ToolTipService::SetToolTip(secondary, platform::foundation::Box("Tip"));
        bar->PrimaryCommands().Append(primary);
        bar->SecondaryCommands().Append(secondary);
        Show(bar);
    }

    QToolButton* Button(QString const& name) const { return window->findChild<QToolButton*>(name); }
    QMenu* Menu() const { return window->findChild<QMenu*>(QStringLiteral("moreMenu")); }
    // An overflow command is an action in the menu and not a tool button, so it needs its own
    // lookup.
    QAction* Item(QString const& name) const
    {
        for (auto* action : Menu()->actions())
            if (action->objectName() == name)
                return action;
        return nullptr;
    }
    // Whether the tool bar shows the widget (through its action).
    bool Shows(QWidget* widget) const
    {
        // Asks the action instead of the widget, because a tool bar also hides widgets for which
        // it has no room. A widget that is no longer in the bar gives false.
        auto* toolBar = qobject_cast<QToolBar*>(shown);
        for (auto* action : toolBar->actions())
            if (toolBar->widgetForAction(action) == widget)
                return action->isVisible();
        return false;
    }

    // Read by the command each time it is asked whether it can execute. Changing it alone tells
    // nobody; a test must call OnCanExecuteChanged afterwards so that the widgets ask again.
    bool canExecute = true;
    int executed = 0;
    std::shared_ptr<Quillora::Helpers::RelayCommand> command = std::make_shared<Quillora::Helpers::RelayCommand>(
        [this] { ++executed; }, [this] { return canExecute; });
    std::shared_ptr<controls::CommandBar> bar = std::make_shared<controls::CommandBar>();
    std::shared_ptr<controls::AppBarButton> primary = std::make_shared<controls::AppBarButton>();
    std::shared_ptr<controls::AppBarButton> secondary = std::make_shared<controls::AppBarButton>();
};

// An icon theme of the test's own with the icons named.
class IconTheme {
public:
    // Builds a small theme on disk and makes it current for as long as the object lives. The tests
    // can then rely on which icons exist, whatever is installed on the machine.
    explicit IconTheme(QStringList const& names)
    {
        QDir folder(_root.path());
        folder.mkpath(QStringLiteral("test/16x16"));
        QFile index(folder.filePath(QStringLiteral("test/index.theme")));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        // Describes a single folder of fixed 16 pixel icons, which matches the folder made above
        // and the size of the images below.
        index.write("[Icon Theme]\nName=test\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        // Closed here so that the description is on disk before Qt is told to use the theme.
        index.close();
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        for (auto const& name : names)
            EXPECT_TRUE(image.save(folder.filePath(QStringLiteral("test/16x16/") + name + QStringLiteral(".png"))));
        // The search paths and theme name belong to the whole process, so the earlier values are
        // kept for the destructor before they are replaced.
        _paths = QIcon::themeSearchPaths();
        _name = QIcon::themeName();
        QIcon::setThemeSearchPaths({ _root.path() });
        QIcon::setThemeName(QStringLiteral("test"));
    }
    // Puts the earlier theme back first; the temporary folder is removed afterwards, when the
    // members are destroyed.
    ~IconTheme()
    {
        QIcon::setThemeSearchPaths(_paths);
        QIcon::setThemeName(_name);
    }

private:
    QTemporaryDir _root;
    QStringList _paths;
    QString _name;
};

// Holds on to one menu action throughout, so each change of the element has to update that same
// action and not replace it.
TEST_F(CommandBarPresenterTest, OverflowItemsFollowTheirCommands)
{
    IconTheme const theme({ QStringLiteral("preferences-system"), QStringLiteral("help-about") });
    // Made again with the theme in place.
    bar->SecondaryCommands().Clear();
    // The fixture added this command before the theme existed. Taking it out and adding it again
    // makes a new item that looks its icon up in the test's theme.
    bar->SecondaryCommands().Append(secondary);
    auto* item = Item(QStringLiteral("secondary"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Settings"));
    EXPECT_EQ(item->toolTip(), QStringLiteral("Tip"));
    // The symbol "Setting" stands for the theme icon "preferences-system"; further down, "Help"
    // stands for "help-about".
    EXPECT_EQ(item->icon().name(), QStringLiteral("preferences-system"));
    EXPECT_FALSE(item->icon().isNull());

    secondary->Label(std::string("Preferences"));
    secondary->Icon(std::string("Help"));
    controls::ToolTipService::SetToolTip(secondary, platform::foundation::Box("New tip"));
    EXPECT_EQ(item->text(), QStringLiteral("Preferences"));
    EXPECT_EQ(item->icon().name(), QStringLiteral("help-about"));
    secondary->Icon(std::string("NoSuchSymbol"));
    // A symbol without a matching icon must clear the old picture, not leave "help-about" in
    // place.
    EXPECT_TRUE(item->icon().isNull());
    EXPECT_EQ(item->toolTip(), QStringLiteral("New tip"));

    secondary->IsEnabled(false);
    EXPECT_FALSE(item->isEnabled());
    secondary->IsEnabled(true);
    EXPECT_TRUE(item->isEnabled());
    canExecute = false;
    // The item has been enabled through IsEnabled, but the command now refuses, and either of the
    // two is enough to disable it.
    command->OnCanExecuteChanged();
    EXPECT_FALSE(item->isEnabled()) << "the command cannot execute";
    canExecute = true;
    command->OnCanExecuteChanged();
    EXPECT_TRUE(item->isEnabled());

    // The last visible overflow command collapsing hides the overflow button.
    EXPECT_TRUE(Shows(Button(QStringLiteral("moreButton"))));
    secondary->Visibility(Visibility::Collapsed);
    EXPECT_FALSE(item->isVisible());
    // This was the only overflow command, so nothing is left for the button to open.
    EXPECT_FALSE(Shows(Button(QStringLiteral("moreButton"))));
    secondary->Visibility(Visibility::Visible);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(Shows(Button(QStringLiteral("moreButton"))));

    item->trigger();
    // Only the trigger ran the command; none of the changes before it did.
    EXPECT_EQ(executed, 1);
}

// Checks that a button in the bar follows the command it has now and lets go of the one it had
// before.
TEST_F(CommandBarPresenterTest, PrimaryButtonsFollowCanExecuteAndTheirCommand)
{
    auto* button = Button(QStringLiteral("primary"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    canExecute = false;
    command->OnCanExecuteChanged();
    EXPECT_FALSE(button->isEnabled());
    // Another command, one that can execute, enables it again.
    auto const other = std::make_shared<Quillora::Helpers::RelayCommand>([] {});
    // This command has no condition and so can execute, while canExecute is still false for the
    // old one.
    primary->Command(other);
    EXPECT_TRUE(button->isEnabled());
    // The old command no longer reaches the button.
    command->OnCanExecuteChanged();
    // If the button still listened to the old command, its false answer would have disabled it
    // here.
    EXPECT_TRUE(button->isEnabled());
    primary->Label(std::string("Store"));
    EXPECT_EQ(button->text(), QStringLiteral("Store"));
    primary->Visibility(Visibility::Collapsed);
    EXPECT_FALSE(Shows(button));
    primary->Visibility(Visibility::Visible);
    EXPECT_TRUE(Shows(button));
}

// Adds to, inserts into and clears both command lists and the content of a bar already on screen,
// checking the places as well as the presence.
TEST_F(CommandBarPresenterTest, CommandsAddedAfterShowAppear)
{
    auto const added = std::make_shared<controls::AppBarButton>();
    added->Name("added");
    added->Label(std::string("Added"));
    bar->PrimaryCommands().Append(std::make_shared<controls::AppBarSeparator>());
    bar->PrimaryCommands().Append(added);
    auto* button = Button(QStringLiteral("added"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Shows(button));
    EXPECT_EQ(button->text(), QStringLiteral("Added"));
    // The overflow button stays last.
    auto* toolBar = qobject_cast<QToolBar*>(shown);
    // New primary commands have to go in before the overflow button, not behind it.
    EXPECT_EQ(toolBar->widgetForAction(toolBar->actions().constLast()), Button(QStringLiteral("moreButton")));

    auto const later = std::make_shared<controls::AppBarButton>();
    later->Name("later");
    later->Label(std::string("Later"));
    // Inserted at the front of the list, so its item must also come before "secondary" in the
    // menu.
    bar->SecondaryCommands().InsertAt(0, later);
    ASSERT_NE(Item(QStringLiteral("later")), nullptr);
    EXPECT_EQ(Menu()->actions().constFirst(), Item(QStringLiteral("later")));
    bar->SecondaryCommands().Clear();
    EXPECT_TRUE(Menu()->actions().isEmpty());
    later->Label(std::string("Gone")); // reaches no item
    // Clearing the overflow commands must hide the button that opens them.
    EXPECT_FALSE(Shows(Button(QStringLiteral("moreButton"))));
    // The bar's content (its title) follows too, at the left.
    bar->Content(Block("Title"));
    ASSERT_NE(Label("Title"), nullptr);
    EXPECT_EQ(toolBar->widgetForAction(toolBar->actions().constFirst()), Label("Title"));
    bar->Content(Block("Other"));
    ASSERT_NE(Label("Other"), nullptr);
    // The old content's label may outlive its replacement until the event loop deletes it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Label("Title") == nullptr; }, 2000));
    bar->PrimaryCommands().Remove(added);
    // The button leaves the bar at once, while its widget is deleted later, as the next line waits
    // for.
    EXPECT_FALSE(Shows(Button(QStringLiteral("added"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Button(QStringLiteral("added")) == nullptr; }, 2000));
}

// The menu and IsOpen must mirror each other both ways: opening or hiding the menu changes the
// property, and setting the property shows the menu.
TEST_F(CommandBarPresenterTest, TheOverflowMenuIsTheBarsIsOpen)
{
    QTest::mouseClick(Button(QStringLiteral("moreButton")), Qt::LeftButton);
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, 2000));
    // The menu below its button.
    auto const button = Button(QStringLiteral("moreButton"));
    // Both sides are screen coordinates, since a menu is a window of its own. One pixel of overlap
    // is allowed: with the button's lower edge at 30, a menu starting at 29 passes.
    EXPECT_GE(Menu()->geometry().top(), button->mapToGlobal(QPoint(0, button->height())).y() - 1);
    Menu()->hide();
    EXPECT_FALSE(bar->IsOpen());
    bar->IsOpen(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, 2000));
    // Choosing a command must run it once and close the menu and the bar together, without a
    // separate hide.
    Item(QStringLiteral("secondary"))->trigger();
    EXPECT_EQ(executed, 1);
    EXPECT_FALSE(bar->IsOpen()) << "a command closes the bar";
    EXPECT_FALSE(Menu()->isVisible());
}

} // namespace
