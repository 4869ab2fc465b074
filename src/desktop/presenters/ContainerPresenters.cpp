#include "ContainerPresenters.h"

#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Alignment.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/controls/ColumnDefinition.h>
#include <platform/xaml/controls/RowDefinition.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QVBoxLayout>

#include <cmath>

namespace desktop::presenters {

namespace xaml = platform::xaml;
namespace controls = platform::xaml::controls;

void ApplyMargin(std::shared_ptr<xaml::UIElement> const& element, QWidget* widget)
{
    auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(element);
    if (!framework)
        return;
    auto const margin = framework->Margin();
    widget->setContentsMargins(static_cast<int>(margin.Left), static_cast<int>(margin.Top),
        static_cast<int>(margin.Right), static_cast<int>(margin.Bottom));
}

namespace {

Qt::Alignment AlignmentOf(std::shared_ptr<xaml::UIElement> const& element)
{
    auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(element);
    if (!framework)
        return {};
    Qt::Alignment alignment;
    switch (framework->HorizontalAlignment()) {
    case xaml::HorizontalAlignment::Left:
        alignment |= Qt::AlignLeft;
        break;
    case xaml::HorizontalAlignment::Center:
        alignment |= Qt::AlignHCenter;
        break;
    case xaml::HorizontalAlignment::Right:
        alignment |= Qt::AlignRight;
        break;
    case xaml::HorizontalAlignment::Stretch:
        break;
    }
    if (framework->VerticalAlignment() == xaml::VerticalAlignment::Center)
        alignment |= Qt::AlignVCenter;
    return alignment;
}

} // namespace

ContentPresenter::ContentPresenter(std::shared_ptr<xaml::UIElement> element,
    std::shared_ptr<xaml::DependencyProperty> contentProperty, QWidget* parent)
    : Presenter(std::move(element), new QWidget(parent))
    , _contentProperty(std::move(contentProperty))
    , _layout(new QVBoxLayout(Widget()))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    ApplyMargin(Element(), Widget());
    Follow(_contentProperty, [this] { ShowContent(); });
}

void ContentPresenter::ShowContent()
{
    if (_child) {
        // Deleted now, not later: its presenters must stop following the old
        // page before anything else changes it.
        delete _child.data();
    }
    auto const content = std::dynamic_pointer_cast<xaml::UIElement>(Element()->GetValue(_contentProperty));
    _child = Present(content, Widget());
    if (_child)
        _layout->addWidget(_child);
}

GridPresenter::GridPresenter(std::shared_ptr<controls::Grid> grid, QWidget* parent)
    : Presenter(grid, new QWidget(parent))
{
    auto* layout = new QGridLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    ApplyMargin(grid, Widget());
    auto const& rows = grid->RowDefinitions();
    auto const& columns = grid->ColumnDefinitions();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto const height = rows[i]->Height();
        layout->setRowStretch(static_cast<int>(i), height.IsStar() ? std::max(1, static_cast<int>(height.Value)) : 0);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto const width = columns[i]->Width();
        layout->setColumnStretch(static_cast<int>(i), width.IsStar() ? std::max(1, static_cast<int>(width.Value)) : 0);
    }
    for (auto const& child : grid->Children()) {
        auto* widget = Present(child, Widget());
        auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(child);
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        if (framework) {
            row = controls::Grid::GetRow(framework);
            column = controls::Grid::GetColumn(framework);
            rowSpan = std::max(1, controls::Grid::GetRowSpan(framework));
            columnSpan = std::max(1, controls::Grid::GetColumnSpan(framework));
        }
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
            auto const height = rows[row]->Height();
            if (height.IsAbsolute())
                widget->setMaximumHeight(static_cast<int>(height.Value));
            if (height.IsAbsolute() && height.Value <= 0)
                widget->setHidden(true);
        }
        layout->addWidget(widget, row, column, rowSpan, columnSpan, AlignmentOf(child));
    }
}

StackPanelPresenter::StackPanelPresenter(std::shared_ptr<controls::StackPanel> panel, QWidget* parent)
    : Presenter(panel, new QWidget(parent))
{
    bool const horizontal = panel->Orientation() == controls::Orientation::Horizontal;
    auto* layout = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(panel->Spacing()));
    ApplyMargin(panel, Widget());
    for (auto const& child : panel->Children())
        layout->addWidget(Present(child, Widget()), 0, AlignmentOf(child));
    if (!horizontal)
        layout->addStretch();
}

EmptyPresenter::EmptyPresenter(std::shared_ptr<xaml::UIElement> element, QWidget* parent)
    : Presenter(std::move(element), new QWidget(parent))
{
}

} // namespace desktop::presenters
