#pragma once

#include <platform/xaml/DependencyProperty.h>
#include <platform/xaml/UIElement.h>
#include <platform/xaml/input/ICommand.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::xaml::controls {
class Control;
}

namespace desktop::presenters {

// Calls `changed` after every real change of a property of an object, until
// the watch ends. Not called at the start. User-interface thread only.
class PropertyWatch {
public:
    PropertyWatch(std::shared_ptr<platform::xaml::DependencyObject> object,
        std::shared_ptr<platform::xaml::DependencyProperty> property, std::function<void()> changed);
    ~PropertyWatch();
    PropertyWatch(PropertyWatch const&) = delete;
    PropertyWatch& operator=(PropertyWatch const&) = delete;

private:
    std::shared_ptr<platform::xaml::DependencyObject> _object;
    std::shared_ptr<platform::xaml::DependencyProperty> _property;
    std::int64_t _token;
};

// Whether a control can be used: its IsEnabled and, for a button with a
// command, the command's CanExecute of the button's parameter. Calls
// `changed` with the answer once now and after each change of any of them
// (the command's CanExecuteChanged included, from whatever thread it is
// raised). Ends with its parent object.
class EnabledWatch final : public QObject {
    Q_OBJECT

public:
    EnabledWatch(std::shared_ptr<platform::xaml::controls::Control> control, QObject* parent,
        std::function<void(bool)> changed);
    ~EnabledWatch() override;

    static bool CanUse(platform::xaml::controls::Control const& control);

private:
    void FollowCommand();
    void Update();

    std::shared_ptr<platform::xaml::controls::Control> _control;
    std::function<void(bool)> _changed;
    std::vector<std::unique_ptr<PropertyWatch>> _watches;
    std::shared_ptr<platform::xaml::input::ICommand> _command;
    platform::foundation::EventToken _canExecuteToken {};
};

// Shows one element as a widget and keeps the two in step: element property
// changes reach the widget through the callbacks it follows, and what a
// person does to the widget enters the element through xaml::input::UserInput.
// A presenter is a child object of its widget, so it ends with the widget and
// its callbacks end with it. User-interface thread only.
class Presenter : public QObject {
    Q_OBJECT

public:
    ~Presenter() override;

    std::shared_ptr<platform::xaml::UIElement> const& Element() const { return _element; }
    QWidget* Widget() const { return _widget; }

    // The widget of an element, with its presenter; null for a null element
    // and for a content dialog (seen only while shown, in a window of its own).
    // An element kind without a presenter of its own shows as an empty widget.
    static QWidget* Present(std::shared_ptr<platform::xaml::UIElement> const& element, QWidget* parent);

    // The text of a value that may be text (a label, a tooltip, a content): empty otherwise.
    static QString TextOf(platform::foundation::IInspectable const& value);

    // Lets an element's widget go: its presenters (and those of the widgets
    // in it) stop following their elements now, the widget is hidden now and
    // deleted once the event being handled is over, since that event may be a
    // click on a button inside it whose command replaced it.
    static void Discard(QWidget* widget);

    // A container hides a child it has no room for (a grid row of height 0)
    // whatever the child's Visibility says; the widget shows again once
    // neither hides it.
    static void SetHiddenByContainer(QWidget* widget, bool hidden);

protected:
    Presenter(std::shared_ptr<platform::xaml::UIElement> element, QWidget* widget);

    // Calls `changed` after every real change of the property, and once now.
    void Follow(std::shared_ptr<platform::xaml::DependencyProperty> const& property, std::function<void()> changed);

    // Moves the element focus to this element when the widget takes Qt's
    // focus, so a text box that had it loses it (and writes back) first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowCommon();
    void ShowVisibility();

    std::shared_ptr<platform::xaml::UIElement> _element;
    QPointer<QWidget> _widget;
    std::vector<std::pair<std::shared_ptr<platform::xaml::DependencyProperty>, std::int64_t>> _callbacks;
};

} // namespace desktop::presenters
