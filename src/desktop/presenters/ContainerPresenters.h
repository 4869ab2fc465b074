#pragma once

#include "Presenter.h"

#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/StackPanel.h>

class QVBoxLayout;

namespace desktop::presenters {

// An element with one child element in a property: Frame, Page, UserControl,
// Border, ContentControl. Follows the property, so a frame's navigation
// replaces the page shown.
class ContentPresenter final : public Presenter {
    Q_OBJECT

public:
    ContentPresenter(std::shared_ptr<platform::xaml::UIElement> element,
        std::shared_ptr<platform::xaml::DependencyProperty> contentProperty, QWidget* parent);

private:
    void ShowContent();

    std::shared_ptr<platform::xaml::DependencyProperty> _contentProperty;
    QVBoxLayout* _layout;
    QPointer<QWidget> _child;
};

// Rows and columns of a QGridLayout: "Auto" sized to content, "*" shares of
// the rest, pixels fixed (a 0 row hides its children).
class GridPresenter final : public Presenter {
    Q_OBJECT

public:
    GridPresenter(std::shared_ptr<platform::xaml::controls::Grid> grid, QWidget* parent);
};

class StackPanelPresenter final : public Presenter {
    Q_OBJECT

public:
    StackPanelPresenter(std::shared_ptr<platform::xaml::controls::StackPanel> panel, QWidget* parent);
};

// An element kind the desktop does not draw: an empty widget that still
// follows visibility.
class EmptyPresenter final : public Presenter {
    Q_OBJECT

public:
    EmptyPresenter(std::shared_ptr<platform::xaml::UIElement> element, QWidget* parent);
};

// The margins of a framework element on a container widget.
void ApplyMargin(std::shared_ptr<platform::xaml::UIElement> const& element, QWidget* widget);

} // namespace desktop::presenters
