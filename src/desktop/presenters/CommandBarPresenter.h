#pragma once

#include "Presenter.h"

#include <platform/xaml/controls/CommandBar.h>

#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace desktop::presenters {

// A QToolBar: the bar's content (the title) at the left, then the primary
// commands as buttons with tooltips, then an overflow button whose menu holds
// the secondary commands. Buttons and menu items follow their command's
// Label, Icon, tooltip, Visibility and whether it can be used (IsEnabled and
// its command's CanExecute); the bar follows its content and both command
// collections. Each command runs through UserInput::Click, so the focus
// leaves the editor (which writes back) before the command sees the document.
// The overflow menu open is the bar's IsOpen, both ways.
class CommandBarPresenter final : public Presenter {
    Q_OBJECT

public:
    CommandBarPresenter(std::shared_ptr<platform::xaml::controls::CommandBar> bar, QWidget* parent);
    ~CommandBarPresenter() override;

    QMenu* OverflowMenu() const { return _menu; }

    // The freedesktop icon name of a command's symbol ("Save" is
    // "document-save"); empty for a symbol without one.
    static QString IconName(std::optional<std::string> const& symbol);

private:
    void ShowContent();
    void ShowPrimaryCommands();
    void ShowSecondaryCommands();
    void ShowOverflowButton();
    void Retire(QAction* action);
    // Opens the overflow menu at its button: the one place the menu is popped up.
    void PopUpOverflowMenu();

    std::shared_ptr<platform::xaml::controls::CommandBar> _bar;
    QToolBar* _toolBar;
    QAction* _contentAction = nullptr;
    QAction* _spacerAction;
    std::vector<QAction*> _primaryActions;
    std::vector<std::unique_ptr<PropertyWatch>> _primaryWatches;
    QToolButton* _more;
    QAction* _moreAction;
    QMenu* _menu;
    platform::foundation::EventToken _primaryToken {};
    platform::foundation::EventToken _secondaryToken {};
};

} // namespace desktop::presenters
