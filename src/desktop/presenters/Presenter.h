#pragma once

#include <platform/xaml/DependencyProperty.h>
#include <platform/xaml/UIElement.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace desktop::presenters {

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

    // The widget of an element, with its presenter; null for a null element.
    // An element kind without a presenter of its own shows as an empty widget.
    static QWidget* Present(std::shared_ptr<platform::xaml::UIElement> const& element, QWidget* parent);

    // The text of a value that may be text (a label, a tooltip, a content): empty otherwise.
    static QString TextOf(platform::foundation::IInspectable const& value);

protected:
    Presenter(std::shared_ptr<platform::xaml::UIElement> element, QWidget* widget);

    // Calls `changed` after every real change of the property, and once now.
    void Follow(std::shared_ptr<platform::xaml::DependencyProperty> const& property, std::function<void()> changed);

    // Moves the element focus to this element when the widget takes Qt's
    // focus, so a text box that had it loses it (and writes back) first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowCommon();

    std::shared_ptr<platform::xaml::UIElement> _element;
    QPointer<QWidget> _widget;
    std::vector<std::pair<std::shared_ptr<platform::xaml::DependencyProperty>, std::int64_t>> _callbacks;
};

} // namespace desktop::presenters
