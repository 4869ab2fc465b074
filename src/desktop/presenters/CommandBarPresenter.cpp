/*
 * Turns a command bar element into a Qt toolbar and keeps the two in step. The constructor lays
 * down two fixed anchors, an expanding spacer and the overflow button, and content and primary
 * commands are inserted in front of them. A change to either command collection rebuilds that
 * whole group, while a change to a single command is handled by the small follower attached to its
 * button or action. Clicks go back through UserInput::Click, and the menu's opening and closing
 * goes through the bar's IsOpen. Since a click on an item can lead to its own removal, followers
 * are deleted at once but their actions only later.
 */
#include "CommandBarPresenter.h"

#include <platform/xaml/Visibility.h>
#include <platform/xaml/VisualStateManager.h>
#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/AppBarSeparator.h>
#include <platform/xaml/controls/ToolTipService.h>
#include <platform/xaml/input/UserInput.h>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>

#include <map>

namespace desktop::presenters {

namespace xaml = platform::xaml;
namespace controls = platform::xaml::controls;
using platform::xaml::input::UserInput;

namespace {

bool IsVisible(xaml::UIElement const& element)
{
    return element.Visibility() == xaml::Visibility::Visible;
}

// The icon is null in two cases: IconName has no entry for the symbol, or the theme has no icon of
// that name. The toolbar button tests isNull, so both end as a text-only button.
QIcon SymbolIcon(std::optional<std::string> const& symbol)
{
    auto const name = CommandBarPresenter::IconName(symbol);
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

// A primary command: its own presenter, so label, icon, tooltip, visibility
// and whether it can be used follow the element.
class AppBarButtonPresenter final : public Presenter {
public:
    AppBarButtonPresenter(std::shared_ptr<controls::AppBarButton> button, QWidget* parent)
        : Presenter(button, new QToolButton(parent))
    {
        auto* tool = static_cast<QToolButton*>(Widget());
        tool->setAutoRaise(true);
        // Taking the focus on a click is what makes the editor lose it first.
        tool->setFocusPolicy(Qt::StrongFocus);
        tool->setObjectName(QString::fromStdString(button->Name()));
        Follow(controls::AppBarButton::LabelProperty(),
            [tool, button] { tool->setText(QString::fromStdString(button->Label().value_or(""))); });
        Follow(controls::AppBarButton::IconProperty(), [tool, button] {
            QIcon const icon = SymbolIcon(button->Icon());
            tool->setIcon(icon);
            // A symbol the desktop's icon theme lacks leaves the label alone.
            tool->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        });
        connect(tool, &QToolButton::clicked, this, [button] { UserInput::Click(button); });
    }
};

// A secondary command's menu item, following the element as the primary
// buttons do. A child of its action, so it ends with the menu's items.
class OverflowItem final : public QObject {
public:
    OverflowItem(std::shared_ptr<controls::AppBarButton> button, QAction* action, std::function<void()> visibilityChanged)
        : QObject(action)
    {
        action->setObjectName(QString::fromStdString(button->Name()));
        // Registers the watch, then runs show once by hand so the action starts from the element's
        // current value instead of waiting for a first change. Capturing by reference works
        // because this helper is used only inside the constructor.
        auto follow = [&](std::shared_ptr<xaml::DependencyProperty> const& property, std::function<void()> show) {
            _watches.push_back(std::make_unique<PropertyWatch>(button, property, show));
            show();
        };
        follow(controls::AppBarButton::LabelProperty(),
            [action, button] { action->setText(QString::fromStdString(button->Label().value_or(""))); });
        follow(controls::AppBarButton::IconProperty(), [action, button] { action->setIcon(SymbolIcon(button->Icon())); });
        follow(controls::ToolTipService::ToolTipProperty(),
            [action, button] { action->setToolTip(Presenter::TextOf(controls::ToolTipService::GetToolTip(button))); });
        // visibilityChanged also runs during construction, when the menu is only partly filled.
        // That works because ShowOverflowButton reads the bar's collection, not the menu.
        follow(xaml::UIElement::VisibilityProperty(), [action, button, visibilityChanged] {
            action->setVisible(IsVisible(*button));
            if (visibilityChanged)
                visibilityChanged();
        });
        new EnabledWatch(button, this, [action](bool enabled) { action->setEnabled(enabled); });
        connect(action, &QAction::triggered, this, [button] { UserInput::Click(button); });
    }

private:
    // Destroyed with this item, so deleting the item ends the following even while its action
    // still waits for deleteLater.
    std::vector<std::unique_ptr<PropertyWatch>> _watches;
};

// A separator's action, shown while the separator element is.
class SeparatorItem final : public QObject {
public:
    SeparatorItem(std::shared_ptr<xaml::UIElement> separator, QAction* action)
        : QObject(action)
        , _watch(separator, xaml::UIElement::VisibilityProperty(), [action, separator] { action->setVisible(IsVisible(*separator)); })
    {
        action->setVisible(IsVisible(*separator));
    }

private:
    PropertyWatch _watch;
};

} // namespace

// Matching is exact and case-sensitive: "Save" gives "document-save", "save" gives nothing. An
// absent symbol and an unknown one both return a null string.
QString CommandBarPresenter::IconName(std::optional<std::string> const& symbol)
{
    static std::map<std::string, char const*> const names {
        { "Page", "document-new" }, { "Page2", "document-new" }, { "Add", "list-add" },
        { "OpenFile", "document-open" }, { "Save", "document-save" }, { "SaveLocal", "document-save-as" },
        { "Print", "document-print" }, { "Find", "edit-find" }, { "Font", "preferences-desktop-font" },
        { "Setting", "preferences-system" }, { "Help", "help-about" }, { "Library", "applications-development" },
        { "Undo", "edit-undo" }, { "Redo", "edit-redo" }, { "Cut", "edit-cut" }, { "Copy", "edit-copy" },
        { "Paste", "edit-paste" }, { "Delete", "edit-delete" }, { "Back", "go-previous" }, { "Forward", "go-next" },
        { "Refresh", "view-refresh" }, { "Cancel", "process-stop" }, { "Edit", "document-edit" },
    };
    if (!symbol)
        return {};
    auto const found = names.find(*symbol);
    return found == names.end() ? QString() : QString::fromLatin1(found->second);
}

CommandBarPresenter::CommandBarPresenter(std::shared_ptr<controls::CommandBar> bar, QWidget* parent)
    : Presenter(bar, new QToolBar(parent))
    , _bar(bar)
    , _toolBar(static_cast<QToolBar*>(Widget()))
{
    _toolBar->setMovable(false);
    _toolBar->setFloatable(false);
    _toolBar->setObjectName(QString::fromStdString(bar->Name()));

    // Takes up the free width, so what is inserted before it stays at the left and what comes
    // after it is pushed to the right.
    auto* spacer = new QWidget(_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Kept as the insertion point for the content. It has to exist before ShowContent first runs.
    _spacerAction = _toolBar->addWidget(spacer);

    _more = new QToolButton(_toolBar);
    _more->setObjectName(QStringLiteral("moreButton"));
    _more->setText(QStringLiteral("More"));
    _more->setToolTip(QStringLiteral("More commands"));
    _more->setToolButtonStyle(Qt::ToolButtonTextOnly);
    _more->setAutoRaise(true);
    _more->setFocusPolicy(Qt::StrongFocus);
    // The toolbar shows and hides an added widget through its action, so ShowOverflowButton works
    // on _moreAction and not on _more. It is also the point the primary commands are inserted
    // before.
    _moreAction = _toolBar->addWidget(_more);
    _menu = new QMenu(_more);
    _menu->setObjectName(QStringLiteral("moreMenu"));
    _menu->setToolTipsVisible(true);
    // Opening the menu opens the bar; the bar's IsOpen opens and closes the menu.
    connect(_more, &QToolButton::clicked, this, [this] {
        // Setting IsOpen normally pops the menu up through the handler below. The check after it
        // covers a bar that was open already: a sticky bar keeps IsOpen true when its menu closes,
        // so setting true again changes nothing and the menu must be opened here.
        _bar->IsOpen(true);
        if (!_menu->isVisible())
            PopUpOverflowMenu();
    });
    // The user can dismiss the menu without touching the bar, so IsOpen is brought back to false
    // here. A sticky bar stays open by definition and is left alone.
    connect(_menu, &QMenu::aboutToHide, this, [this] {
        if (_bar->IsOpen() && !_bar->IsSticky())
            _bar->IsOpen(false);
    });
    // Both branches compare the bar with the menu first, so a change that began at the menu does
    // not open it a second time. The menu needs a visible button to be placed at; with the button
    // hidden, or the toolbar not yet on screen, an open bar shows no menu.
    Follow(controls::CommandBar::IsOpenProperty(), [this] {
        if (_bar->IsOpen() && !_menu->isVisible() && _more->isVisible())
            PopUpOverflowMenu();
        else if (!_bar->IsOpen() && _menu->isVisible())
            _menu->hide();
    });

    Follow(controls::ContentControl::ContentProperty(), [this] { ShowContent(); });
    // The collection handlers hold a QPointer instead of this, so a notification that arrives
    // after the presenter is gone does nothing.
    QPointer<CommandBarPresenter> self(this);
    _primaryToken = bar->PrimaryCommands().Changed([self](auto, auto) {
        if (self)
            self->ShowPrimaryCommands();
    });
    _secondaryToken = bar->SecondaryCommands().Changed([self](auto, auto) {
        if (self)
            self->ShowSecondaryCommands();
    });
    ShowPrimaryCommands();
    ShowSecondaryCommands();
    Follow(controls::CommandBar::OverflowButtonVisibilityProperty(), [this] { ShowOverflowButton(); });
}

CommandBarPresenter::~CommandBarPresenter()
{
    // The menu items call back here; they end first.
    for (auto* action : _menu->actions())
        qDeleteAll(action->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    // Calling Changed with a token takes that handler off again. The bar is shared and may live
    // longer than this presenter.
    _bar->PrimaryCommands().Changed(_primaryToken);
    _bar->SecondaryCommands().Changed(_secondaryToken);
}

// Replaces the content in front of the spacer. Content that is not an element casts to null, and
// when Present yields no widget _contentAction stays null, so the next call has nothing to retire.
void CommandBarPresenter::ShowContent()
{
    if (_contentAction) {
        Retire(_contentAction);
        _contentAction = nullptr;
    }
    auto const content = std::dynamic_pointer_cast<xaml::UIElement>(_bar->Content());
    if (auto* widget = Present(content, _toolBar))
        _contentAction = _toolBar->insertWidget(_spacerAction, widget);
}

void CommandBarPresenter::Retire(QAction* action)
{
    // Hidden and out of the bar now, its presenters with it; deleted (with its
    // widget) once the event being handled, maybe a click on it, is over.
    action->setVisible(false);
    // findChildren searches the whole subtree, so presenters of elements nested inside the widget
    // end here too, not just the outermost one.
    if (auto* widget = _toolBar->widgetForAction(action)) {
        for (auto* presenter : widget->findChildren<Presenter*>())
            delete presenter;
    }
    action->deleteLater();
}

// Rebuilds the whole group on any change to the collection. Inserting each entry before
// _moreAction keeps the collection's order, and commands that are neither buttons nor separators
// are skipped.
void CommandBarPresenter::ShowPrimaryCommands()
{
    // The watches hold plain pointers to the separator actions, so they must go before those
    // actions are retired.
    _primaryWatches.clear();
    for (auto* action : _primaryActions)
        Retire(action);
    _primaryActions.clear();
    for (auto const& command : _bar->PrimaryCommands()) {
        if (auto const button = std::dynamic_pointer_cast<controls::AppBarButton>(command)) {
            // isHidden gives the button's own setting. isVisible would also be false while the
            // toolbar is not on screen, and would hide commands added during construction.
            auto* widget = (new AppBarButtonPresenter(button, _toolBar))->Widget();
            // From now on the button's visibility goes to its action (see Presenter).
            bool const visible = !widget->isHidden();
            auto* action = _toolBar->insertWidget(_moreAction, widget);
            action->setVisible(visible);
            _primaryActions.push_back(action);
        } else if (std::dynamic_pointer_cast<controls::AppBarSeparator>(command)) {
            auto* action = _toolBar->insertSeparator(_moreAction);
            action->setVisible(IsVisible(*command));
            // A separator has no presenter of its own, so its visibility is watched here.
            _primaryWatches.push_back(std::make_unique<PropertyWatch>(command, xaml::UIElement::VisibilityProperty(),
                [action, command] { action->setVisible(IsVisible(*command)); }));
            _primaryActions.push_back(action);
        }
    }
}

void CommandBarPresenter::ShowSecondaryCommands()
{
    // actions() returns a copy of the list, so removing entries inside the loop does not disturb
    // it.
    for (auto* action : _menu->actions()) {
        // The items stop following now; the action goes after the click that
        // may have led here.
        qDeleteAll(action->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
        _menu->removeAction(action);
        action->deleteLater();
    }
    for (auto const& command : _bar->SecondaryCommands()) {
        if (auto const button = std::dynamic_pointer_cast<controls::AppBarButton>(command))
            new OverflowItem(button, _menu->addAction(QString()), [this] { ShowOverflowButton(); });
        else if (std::dynamic_pointer_cast<controls::AppBarSeparator>(command))
            new SeparatorItem(command, _menu->addSeparator());
    }
    // Needed besides the items' own callbacks: a collection that is now empty, or holds only
    // separators, creates no OverflowItem to make the call.
    ShowOverflowButton();
}

// In the Auto case separators do not count: one separator and one collapsed button leave the
// overflow button hidden, and making that button visible brings it back through its OverflowItem.
void CommandBarPresenter::ShowOverflowButton()
{
    bool shown = false;
    switch (_bar->OverflowButtonVisibility()) {
    case controls::CommandBarOverflowButtonVisibility::Visible:
        shown = true;
        break;
    case controls::CommandBarOverflowButtonVisibility::Collapsed:
        shown = false;
        break;
    case controls::CommandBarOverflowButtonVisibility::Auto:
        // Shown while there is a command to show in it.
        for (auto const& command : _bar->SecondaryCommands())
            shown = shown || (std::dynamic_pointer_cast<controls::AppBarButton>(command) && IsVisible(*command));
        break;
    }
    _moreAction->setVisible(shown);
}

void CommandBarPresenter::PopUpOverflowMenu()
{
    // Below the button, the menu's right edge on the button's; above it while
    // the bar's template is in an "...OpenUp" state.
    bool opensUp = false;
    // Without a template root there are no states to read, and the menu opens below.
    if (auto const root = _bar->TemplateRoot()) {
        for (auto const& group : xaml::VisualStateManager::GetVisualStateGroups(root)) {
            if (group && group->CurrentState() && group->CurrentState()->Name().ends_with("OpenUp"))
                opensUp = true;
        }
    }
    // In the button's coordinates, a 40 wide, 24 high button and a 200 by 150 menu give x = 40 -
    // 200 = -160, with y = 24 below or y = -150 above.
    QPoint const corner(_more->width() - _menu->sizeHint().width(),
        opensUp ? -_menu->sizeHint().height() : _more->height());
    // popup returns at once, unlike exec, so the click or property change that led here finishes
    // while the menu is open.
    _menu->popup(_more->mapToGlobal(corner));
}

} // namespace desktop::presenters
