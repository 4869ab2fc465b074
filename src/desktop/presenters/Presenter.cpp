/*
 * Holds the machinery the presenters share and the factory that picks one for an element. Present
 * creates a presenter whose constructor makes the widget, and the presenter becomes that widget's
 * child, so returning the bare widget loses nothing. Follow registers a property callback and runs
 * it at once; the tokens are kept and given back on destruction. Visibility, tooltip, enabled
 * state, fixed size and focus are handled here for all kinds, while derived constructors follow
 * their own properties. Discard ends the following first and frees the widget later.
 */
#include "Presenter.h"

#include "ContainerPresenters.h"
#include "ControlPresenters.h"
#include "CommandBarPresenter.h"

#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/Visibility.h>
#include <platform/xaml/controls/Border.h>
#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/controls/ContentControl.h>
#include <platform/xaml/controls/Control.h>
#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/Image.h>
#include <platform/xaml/controls/RadioButton.h>
#include <platform/xaml/controls/StackPanel.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/controls/TextBox.h>
#include <platform/xaml/controls/ToggleSwitch.h>
#include <platform/xaml/controls/ToolTipService.h>
#include <platform/xaml/controls/UserControl.h>
#include <platform/xaml/input/FocusManager.h>
#include <platform/xaml/input/UserInput.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>

namespace desktop::presenters {

namespace xaml = platform::xaml;
namespace controls = platform::xaml::controls;

namespace {

// Name of a dynamic property on the widget itself. Keeping the container's wish apart from the
// element's Visibility lets either change without losing the other.
char const* const HiddenByContainer = "quilloraHiddenByContainer";

} // namespace

// The token is initialised last because registering uses the two members before it; their
// declaration order in the class must stay as it is.
PropertyWatch::PropertyWatch(std::shared_ptr<xaml::DependencyObject> object,
    std::shared_ptr<xaml::DependencyProperty> property, std::function<void()> changed)
    : _object(std::move(object))
    , _property(std::move(property))
    , _token(_object->RegisterPropertyChangedCallback(_property,
          [changed = std::move(changed)](auto const&, auto const&) { changed(); }))
{
}

// The shared pointer has kept the object alive, so there is still something to unregister from.
PropertyWatch::~PropertyWatch()
{
    _object->UnregisterPropertyChangedCallback(_property, _token);
}

// Sets up the watches, subscribes to the command if the control is a button, and reports the first
// answer before returning. The callback must therefore be ready to run during construction.
EnabledWatch::EnabledWatch(std::shared_ptr<controls::Control> control, QObject* parent, std::function<void(bool)> changed)
    : QObject(parent)
    , _control(std::move(control))
    , _changed(std::move(changed))
{
    _watches.push_back(std::make_unique<PropertyWatch>(_control, controls::Control::IsEnabledProperty(), [this] { Update(); }));
    if (std::dynamic_pointer_cast<controls::primitives::ButtonBase>(_control)) {
        // A new command brings a new CanExecuteChanged source, so the subscription moves before
        // the answer is worked out again.
        _watches.push_back(std::make_unique<PropertyWatch>(_control, controls::primitives::ButtonBase::CommandProperty(), [this] {
            FollowCommand();
            Update();
        }));
        _watches.push_back(std::make_unique<PropertyWatch>(
            _control, controls::primitives::ButtonBase::CommandParameterProperty(), [this] { Update(); }));
        FollowCommand();
    }
    Update();
}

// The property watches end with the vector, but the command's event has a plain token and must be
// released by hand.
EnabledWatch::~EnabledWatch()
{
    if (_command)
        _command->CanExecuteChanged(_canExecuteToken);
}

// IsEnabled is checked first, so a disabled button does not ask its command. A control that is not
// a button, or a button without a command, depends on IsEnabled alone.
bool EnabledWatch::CanUse(controls::Control const& control)
{
    if (!control.IsEnabled())
        return false;
    auto const* button = dynamic_cast<controls::primitives::ButtonBase const*>(&control);
    if (!button)
        return true;
    auto const command = button->Command();
    return !command || command->CanExecute(button->CommandParameter());
}

// Moves the CanExecuteChanged subscription from the old command to the current one. The cast is
// unchecked, so call this only for a ButtonBase, as the constructor does.
void EnabledWatch::FollowCommand()
{
    auto const button = std::static_pointer_cast<controls::primitives::ButtonBase>(_control);
    auto command = button->Command();
    // Keeps a repeated call from dropping and renewing the same subscription.
    if (command == _command)
        return;
    if (_command)
        _command->CanExecuteChanged(_canExecuteToken);
    _command = std::move(command);
    // Cleared so that a token of the old command is not kept when the button now has none.
    _canExecuteToken = {};
    if (!_command)
        return;
    // A command may say it changed on any thread: the answer is read on this one.
    QPointer<EnabledWatch> self(this);
    // AutoConnection runs the inner function at once on the application's thread and queues it
    // from any other. A queued call may outlive the watch, so the pointer is tested inside that
    // function, when it runs, and not when the event is raised.
    _canExecuteToken = _command->CanExecuteChanged([self](auto const&, auto const&) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (self)
                    self->Update();
            },
            Qt::AutoConnection);
    });
}

void EnabledWatch::Update()
{
    _changed(CanUse(*_control));
}

// Making the widget the QObject parent gives the presenter its lifetime. FollowCommon already runs
// callbacks here, before the derived part exists, so they may use base members only.
Presenter::Presenter(std::shared_ptr<xaml::UIElement> element, QWidget* widget)
    : QObject(widget)
    , _element(std::move(element))
    , _widget(widget)
{
    _widget->installEventFilter(this);
    FollowCommon();
}

// The callbacks capture this or the widget, and the element may live on after both, so every
// registration made by Follow is undone.
Presenter::~Presenter()
{
    for (auto const& [property, token] : _callbacks)
        _element->UnregisterPropertyChangedCallback(property, token);
}

// The immediate call means a constructor needs no separate code for the initial state. Whatever
// the function uses must be set before it is passed in.
void Presenter::Follow(std::shared_ptr<xaml::DependencyProperty> const& property, std::function<void()> changed)
{
    auto const token = _element->RegisterPropertyChangedCallback(property,
        [changed](std::shared_ptr<xaml::DependencyObject> const&, std::shared_ptr<xaml::DependencyProperty> const&) {
            changed();
        });
    _callbacks.emplace_back(property, token);
    changed();
}

void Presenter::FollowCommon()
{
    Follow(xaml::UIElement::VisibilityProperty(), [this] { ShowVisibility(); });
    Follow(controls::ToolTipService::ToolTipProperty(), [this] {
        // The QPointer turns null when the widget is destroyed, which can happen before its child
        // presenter is gone.
        if (_widget)
            _widget->setToolTip(TextOf(controls::ToolTipService::GetToolTip(_element)));
    });
    if (auto const control = std::dynamic_pointer_cast<controls::Control>(_element)) {
        // Not leaked: the watch is a child of the presenter and ends with it.
        new EnabledWatch(control, this, [this](bool enabled) {
            if (_widget)
                _widget->setEnabled(enabled);
        });
    }
    if (auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(_element)) {
        // Sizes are read once and not followed. An unset size is NaN, fails the self-comparison
        // and leaves the layout free; 40.7 is cut to 40.
        auto const width = framework->Width();
        auto const height = framework->Height();
        if (width == width && width > 0)
            _widget->setFixedWidth(static_cast<int>(width));
        if (height == height && height > 0)
            _widget->setFixedHeight(static_cast<int>(height));
    }
}

// The widget is visible only if the element is Visible and no container hides it. A child of a
// zero-height row stays hidden when its Visibility turns Visible, and a collapsed child stays
// hidden when the row grows.
void Presenter::ShowVisibility()
{
    if (!_widget)
        return;
    bool const visible = _element->GetValueAs<xaml::Visibility>(xaml::UIElement::VisibilityProperty())
            == xaml::Visibility::Visible
        && !_widget->property(HiddenByContainer).toBool();
    // A tool bar shows and hides its widgets through their actions.
    if (auto* bar = qobject_cast<QToolBar*>(_widget->parentWidget())) {
        // The action that carries this widget is found by comparing widgets. If none matches, the
        // widget is hidden directly below.
        for (auto* action : bar->actions()) {
            if (bar->widgetForAction(action) == _widget) {
                action->setVisible(visible);
                return;
            }
        }
    }
    _widget->setHidden(!visible);
}

void Presenter::Discard(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    // findChildren searches the whole subtree and returns a finished list. Presenters are children
    // of widgets and not of each other, so deleting one leaves the rest of the list valid.
    for (auto* presenter : widget->findChildren<Presenter*>())
        delete presenter;
    // The radio button and toggle switch handlers still set their widget's state after UserInput
    // returns, so the widget must outlive the current event.
    widget->deleteLater();
}

void Presenter::SetHiddenByContainer(QWidget* widget, bool hidden)
{
    // A widget that was never marked reads as false, so a first call with false changes nothing.
    if (!widget || widget->property(HiddenByContainer).toBool() == hidden)
        return;
    widget->setProperty(HiddenByContainer, hidden);
    // Direct children only: a deeper search could find the presenter of a nested widget. A widget
    // without a presenter has no Visibility to combine with and is simply hidden or shown.
    if (auto* presenter = widget->findChild<Presenter*>(QString(), Qt::FindDirectChildrenOnly))
        presenter->ShowVisibility();
    else
        widget->setHidden(hidden);
}

bool Presenter::eventFilter(QObject* watched, QEvent* event)
{
    // The comparison stops a second move when the element already has the focus, for example when
    // the element's focus came first and Qt's followed.
    if (watched == _widget && event->type() == QEvent::FocusIn
        && xaml::input::FocusManager::GetFocusedElement() != _element) {
        xaml::input::UserInput::MoveFocus(_element);
    }
    // The base version returns false, so the widget still handles the focus event itself.
    return QObject::eventFilter(watched, event);
}

// Only a boxed string yields text; null and any other content, such as an element, give an empty
// string.
QString Presenter::TextOf(platform::foundation::IInspectable const& value)
{
    if (!value)
        return {};
    if (auto const text = platform::foundation::TryUnbox<std::string>(value))
        return QString::fromStdString(*text);
    return {};
}

// Tries the kinds in turn and builds the first match, so a new kind must go above every base kind
// it derives from.
QWidget* Presenter::Present(std::shared_ptr<xaml::UIElement> const& element, QWidget* parent)
{
    if (!element)
        return nullptr;
    // Most derived kinds first: a CommandBar is a ContentControl, a RadioButton a Button.
    // A dialog in a page's tree is seen only while it is shown, in a window of its own.
    if (std::dynamic_pointer_cast<controls::ContentDialog>(element))
        return nullptr;
    if (auto const bar = std::dynamic_pointer_cast<controls::CommandBar>(element))
        return (new CommandBarPresenter(bar, parent))->Widget();
    if (auto const box = std::dynamic_pointer_cast<controls::TextBox>(element))
        return (new TextBoxPresenter(box, parent))->Widget();
    if (auto const block = std::dynamic_pointer_cast<controls::TextBlock>(element))
        return (new TextBlockPresenter(block, parent))->Widget();
    if (auto const image = std::dynamic_pointer_cast<controls::Image>(element))
        return (new ImagePresenter(image, parent))->Widget();
    // Must stay above the ButtonBase test, which would also match and show a push button.
    if (auto const radio = std::dynamic_pointer_cast<controls::RadioButton>(element))
        return (new RadioButtonPresenter(radio, parent))->Widget();
    if (auto const toggle = std::dynamic_pointer_cast<controls::ToggleSwitch>(element))
        return (new ToggleSwitchPresenter(toggle, parent))->Widget();
    if (auto const button = std::dynamic_pointer_cast<controls::primitives::ButtonBase>(element))
        return (new ButtonPresenter(button, parent))->Widget();
    if (auto const grid = std::dynamic_pointer_cast<controls::Grid>(element))
        return (new GridPresenter(grid, parent))->Widget();
    if (auto const stack = std::dynamic_pointer_cast<controls::StackPanel>(element))
        return (new StackPanelPresenter(stack, parent))->Widget();
    // The three single-child kinds share one presenter and differ only in the property that holds
    // the child.
    if (auto const border = std::dynamic_pointer_cast<controls::Border>(element))
        return (new ContentPresenter(border, controls::Border::ChildProperty(), parent))->Widget();
    if (auto const user = std::dynamic_pointer_cast<controls::UserControl>(element))
        return (new ContentPresenter(user, controls::UserControl::ContentProperty(), parent))->Widget();
    if (auto const content = std::dynamic_pointer_cast<controls::ContentControl>(element))
        return (new ContentPresenter(content, controls::ContentControl::ContentProperty(), parent))->Widget();
    return (new EmptyPresenter(element, parent))->Widget();
}

} // namespace desktop::presenters
