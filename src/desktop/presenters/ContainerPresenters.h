#pragma once

#include "Presenter.h"

#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/StackPanel.h>

class QBoxLayout;
class QGridLayout;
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

// A panel's children, kept in step with its Children collection: a child
// added, removed or moved after the panel is shown gets, loses or changes its
// widget and place at once. A kept child keeps its widget (and its state).
class PanelPresenter : public Presenter {
    Q_OBJECT

public:
    ~PanelPresenter() override;

protected:
    struct Child {
        std::shared_ptr<platform::xaml::UIElement> Element;
        QPointer<QWidget> Widget;
        std::vector<std::unique_ptr<PropertyWatch>> Watches;
    };

    PanelPresenter(std::shared_ptr<platform::xaml::controls::Panel> panel, QWidget* widget);

    // Presents the children and follows the collection; the derived
    // constructor calls it last, once its layout is ready.
    void FollowChildren();
    // Puts the children's widgets in the layout, in order.
    virtual void Arrange() = 0;
    // What else of a new child moves it (a grid's row and column).
    virtual void WatchChild(Child&) { }

    std::vector<Child> const& Children() const { return _children; }

private:
    void Synchronize();

    std::shared_ptr<platform::xaml::controls::Panel> _panel;
    std::vector<Child> _children;
    platform::foundation::EventToken _changedToken {};
};

// Rows and columns of a QGridLayout: "Auto" sized to content, "*" shares of
// the rest, pixels fixed (a 0 row hides its children). Follows the children's
// Row, Column and spans and the rows' and columns' sizes.
class GridPresenter final : public PanelPresenter {
    Q_OBJECT

public:
    GridPresenter(std::shared_ptr<platform::xaml::controls::Grid> grid, QWidget* parent);

private:
    void Arrange() override;
    void WatchChild(Child& child) override;

    std::shared_ptr<platform::xaml::controls::Grid> _grid;
    QGridLayout* _layout;
    std::vector<std::unique_ptr<PropertyWatch>> _definitionWatches;
    int _stretchedRows = 0;
    int _stretchedColumns = 0;
};

class StackPanelPresenter final : public PanelPresenter {
    Q_OBJECT

public:
    StackPanelPresenter(std::shared_ptr<platform::xaml::controls::StackPanel> panel, QWidget* parent);

private:
    void Arrange() override;

    bool _vertical;
    QBoxLayout* _layout;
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
