#include "CommandBarPresenter.h"

#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/AppBarSeparator.h>
#include <platform/xaml/controls/ToolTipService.h>
#include <platform/xaml/input/UserInput.h>

#include <QAction>
#include <QMenu>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>

namespace desktop::presenters {

namespace controls = platform::xaml::controls;
using platform::xaml::input::UserInput;

namespace {

// A primary command: its own presenter, so label, tooltip, visibility and
// enabled state follow the element.
class AppBarButtonPresenter final : public Presenter {
public:
    AppBarButtonPresenter(std::shared_ptr<controls::AppBarButton> button, QWidget* parent)
        : Presenter(button, new QToolButton(parent))
    {
        auto* tool = static_cast<QToolButton*>(Widget());
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tool->setAutoRaise(true);
        // Taking the focus on a click is what makes the editor lose it first.
        tool->setFocusPolicy(Qt::StrongFocus);
        tool->setObjectName(QString::fromStdString(button->Name()));
        Follow(controls::AppBarButton::LabelProperty(),
            [tool, button] { tool->setText(QString::fromStdString(button->Label().value_or(""))); });
        connect(tool, &QToolButton::clicked, this, [button] { UserInput::Click(button); });
    }
};

} // namespace

CommandBarPresenter::CommandBarPresenter(std::shared_ptr<controls::CommandBar> bar, QWidget* parent)
    : Presenter(bar, new QToolBar(parent))
{
    auto* toolBar = static_cast<QToolBar*>(Widget());
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setObjectName(QString::fromStdString(bar->Name()));

    if (auto const content = std::dynamic_pointer_cast<platform::xaml::UIElement>(bar->Content()))
        toolBar->addWidget(Present(content, toolBar));
    auto* spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);

    for (auto const& command : bar->PrimaryCommands()) {
        if (auto const button = std::dynamic_pointer_cast<controls::AppBarButton>(command)) {
            auto* widget = (new AppBarButtonPresenter(button, toolBar))->Widget();
            // From now on the button's visibility goes to its action (see Presenter).
            bool const visible = !widget->isHidden();
            toolBar->addWidget(widget)->setVisible(visible);
        } else if (std::dynamic_pointer_cast<controls::AppBarSeparator>(command)) {
            toolBar->addSeparator();
        }
    }

    if (bar->SecondaryCommands().Size() > 0) {
        auto* more = new QToolButton(toolBar);
        more->setObjectName(QStringLiteral("moreButton"));
        more->setText(QStringLiteral("More"));
        more->setToolTip(QStringLiteral("More commands"));
        more->setPopupMode(QToolButton::InstantPopup);
        more->setToolButtonStyle(Qt::ToolButtonTextOnly);
        more->setAutoRaise(true);
        more->setFocusPolicy(Qt::StrongFocus);
        auto* menu = new QMenu(more);
        for (auto const& command : bar->SecondaryCommands()) {
            if (auto const button = std::dynamic_pointer_cast<controls::AppBarButton>(command)) {
                auto* action = menu->addAction(QString::fromStdString(button->Label().value_or("")));
                action->setObjectName(QString::fromStdString(button->Name()));
                action->setToolTip(TextOf(controls::ToolTipService::GetToolTip(button)));
                connect(action, &QAction::triggered, this, [button] { UserInput::Click(button); });
            } else if (std::dynamic_pointer_cast<controls::AppBarSeparator>(command)) {
                menu->addSeparator();
            }
        }
        menu->setToolTipsVisible(true);
        more->setMenu(menu);
        toolBar->addWidget(more);
    }
}

} // namespace desktop::presenters
