/*
 * Presents elements that hold other elements: single-content elements, grids and stack panels,
 * each as a plain widget with a Qt layout. For panels, the base class matches the Children
 * collection against the widgets it already has, then calls the derived Arrange, which empties the
 * layout and fills it again from the current values. Property watches on grid children and
 * definitions lead to the same Arrange, so layout is computed in one place. Derived constructors
 * must build their layout before FollowChildren, because that call already reaches their
 * overrides.
 */
#include "ContainerPresenters.h"

#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Alignment.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/controls/ColumnDefinition.h>
#include <platform/xaml/controls/RowDefinition.h>
#include <platform/xaml/controls/primitives/ButtonBase.h>
#include <platform/xaml/controls/primitives/ToggleButton.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace desktop::presenters {

namespace xaml = platform::xaml;
namespace controls = platform::xaml::controls;

// The margin becomes the widget's contents margins, so the space lies inside the widget's own
// rectangle. Fractions are cut off (4.7 becomes 4), and an element that is not a FrameworkElement
// leaves the widget as it is.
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

// An empty result makes a Qt layout stretch the widget over its cell, which is how Stretch is
// expressed. Vertically only Center sets a flag; the other values fill the height.
Qt::Alignment AlignmentOf(std::shared_ptr<xaml::UIElement> const& element)
{
    auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(element);
    if (!framework)
        return {};
    Qt::Alignment alignment;
    auto horizontal = framework->HorizontalAlignment();
    // A button is as wide as its content unless it is told to stretch: the
    // platform's default is Stretch, a button's own style is Left.
    if (horizontal == xaml::HorizontalAlignment::Stretch
        && std::dynamic_pointer_cast<controls::primitives::ButtonBase>(element)
        && !std::dynamic_pointer_cast<controls::primitives::ToggleButton>(element)
        && framework->ReadLocalValue(xaml::FrameworkElement::HorizontalAlignmentProperty())
            == xaml::DependencyProperty::UnsetValue())
        horizontal = xaml::HorizontalAlignment::Left;
    switch (horizontal) {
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
    // Comes last because ShowContent uses the layout and the content property.
    Follow(_contentProperty, [this] { ShowContent(); });
}

void ContentPresenter::ShowContent()
{
    if (_child) {
        // Its presenters stop following the old page now, before anything
        // else changes it; the widget goes after the click that navigated.
        _layout->removeWidget(_child);
        Discard(_child);
        _child = nullptr;
    }
    // A value that is not an element casts to null. When Present gives no widget the area stays
    // empty and _child stays null.
    auto const content = std::dynamic_pointer_cast<xaml::UIElement>(Element()->GetValue(_contentProperty));
    _child = Present(content, Widget());
    if (_child)
        _layout->addWidget(_child);
}

// Does not present the children yet: Arrange is pure virtual here and the derived layout does not
// exist until the derived constructor runs.
PanelPresenter::PanelPresenter(std::shared_ptr<controls::Panel> panel, QWidget* widget)
    : Presenter(panel, widget)
    , _panel(std::move(panel))
{
}

PanelPresenter::~PanelPresenter()
{
    // The panel is shared and may outlive this presenter, so the handler is taken off its
    // collection.
    _panel->Children().Changed(_changedToken);
}

void PanelPresenter::FollowChildren()
{
    QPointer<PanelPresenter> self(this);
    _changedToken = _panel->Children().Changed([self](auto, auto) {
        if (self)
            self->Synchronize();
    });
    Synchronize();
}

// Builds the new list in collection order, moving over entries that are still wanted. From A, B, C
// to C, A, D: C and A keep their widgets, D is presented, and B is left in _children and
// discarded. An entry whose widget has been destroyed does not match, so its element is presented
// afresh.
void PanelPresenter::Synchronize()
{
    std::vector<Child> next;
    next.reserve(_panel->Children().Size());
    for (auto const& element : _panel->Children()) {
        auto const kept = std::find_if(_children.begin(), _children.end(),
            [&](Child const& child) { return child.Element == element && child.Widget; });
        if (kept != _children.end()) {
            next.push_back(std::move(*kept));
            // Taking the entry out means it can be matched only once, and that whatever remains
            // after the loop is exactly what was removed.
            _children.erase(kept);
            continue;
        }
        auto& child = next.emplace_back();
        child.Element = element;
        child.Widget = Present(element, Widget());
        // The entry is later moved along with its vector, so an override must not keep the
        // reference or capture it in a watch.
        WatchChild(child);
    }
    // What is left was removed: its presenters stop following now an element
    // that may live on elsewhere.
    for (auto& gone : _children) {
        gone.Watches.clear();
        if (gone.Widget) {
            Widget()->layout()->removeWidget(gone.Widget);
            Discard(gone.Widget);
        }
    }
    // Arrange reads Children(), so the new list has to be in place first.
    _children = std::move(next);
    Arrange();
}

GridPresenter::GridPresenter(std::shared_ptr<controls::Grid> grid, QWidget* parent)
    : PanelPresenter(grid, new QWidget(parent))
    , _grid(grid)
    , _layout(new QGridLayout(Widget()))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(4);
    ApplyMargin(grid, Widget());
    for (auto const& row : grid->RowDefinitions())
        _definitionWatches.push_back(std::make_unique<PropertyWatch>(row, controls::RowDefinition::HeightProperty(), [this] { Arrange(); }));
    for (auto const& column : grid->ColumnDefinitions())
        _definitionWatches.push_back(
            std::make_unique<PropertyWatch>(column, controls::ColumnDefinition::WidthProperty(), [this] { Arrange(); }));
    FollowChildren();
}

// These are attached properties set on the child, so they are watched on the child and not on the
// grid. A change to one of them lays out the whole grid again.
void GridPresenter::WatchChild(Child& child)
{
    for (auto const& property : { controls::Grid::RowProperty(), controls::Grid::ColumnProperty(),
             controls::Grid::RowSpanProperty(), controls::Grid::ColumnSpanProperty() })
        child.Watches.push_back(std::make_unique<PropertyWatch>(child.Element, property, [this] { Arrange(); }));
}

void GridPresenter::Arrange()
{
    // takeAt returns null once the layout is empty. The widgets keep their parent and are added
    // again below.
    while (auto* item = _layout->takeAt(0))
        delete item; // the item, not its widget
    auto const& rows = _grid->RowDefinitions();
    auto const& columns = _grid->ColumnDefinitions();
    // Rows and columns no longer defined lose what they had.
    for (int i = 0; i < _stretchedRows; ++i) {
        _layout->setRowStretch(i, 0);
        _layout->setRowMinimumHeight(i, 0);
    }
    for (int i = 0; i < _stretchedColumns; ++i) {
        _layout->setColumnStretch(i, 0);
        _layout->setColumnMinimumWidth(i, 0);
    }
    // Remembers how many rows and columns get settings now, since QGridLayout keeps them after its
    // items are gone. Going from three rows to two, the next pass still resets index 2.
    _stretchedRows = static_cast<int>(rows.size());
    _stretchedColumns = static_cast<int>(columns.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto const height = rows[i]->Height();
        // Star weights become whole stretch factors of at least 1: "2*" gives 2, "0.5*" would be
        // cut to 0 and is raised to 1. Auto gets stretch 0 and no minimum; a fixed 32 gets stretch
        // 0 and a minimum of 32.
        _layout->setRowStretch(static_cast<int>(i), height.IsStar() ? std::max(1, static_cast<int>(height.Value)) : 0);
        _layout->setRowMinimumHeight(static_cast<int>(i), height.IsAbsolute() ? static_cast<int>(height.Value) : 0);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto const width = columns[i]->Width();
        _layout->setColumnStretch(static_cast<int>(i), width.IsStar() ? std::max(1, static_cast<int>(width.Value)) : 0);
        _layout->setColumnMinimumWidth(static_cast<int>(i), width.IsAbsolute() ? static_cast<int>(width.Value) : 0);
    }
    // With three rows, 5 becomes 2 and -1 becomes 0. With no definitions the upper bound is max(0,
    // -1) = 0, so everything lands in cell 0.
    auto const clamp = [](int value, std::size_t count) {
        return std::clamp(value, 0, std::max(0, static_cast<int>(count) - 1));
    };
    for (auto const& child : Children()) {
        if (!child.Widget)
            continue;
        auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(child.Element);
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        if (framework) {
            // A cell past the last row or column is the last one.
            row = clamp(controls::Grid::GetRow(framework), rows.size());
            column = clamp(controls::Grid::GetColumn(framework), columns.size());
            // A span below 1 is raised to 1; QGridLayout would read -1 as reaching to the edge.
            rowSpan = std::max(1, controls::Grid::GetRowSpan(framework));
            columnSpan = std::max(1, controls::Grid::GetColumnSpan(framework));
        }
        bool zeroRow = false;
        if (static_cast<std::size_t>(row) < rows.size()) {
            auto const height = rows[row]->Height();
            // Comparing Height with itself is false only for NaN, the value for a height that is
            // not set. A child with its own height keeps its limit; the others are capped by a
            // fixed row, or freed again when the row is not fixed.
            bool const ownHeight = framework && framework->Height() == framework->Height() && framework->Height() > 0;
            if (!ownHeight)
                child.Widget->setMaximumHeight(height.IsAbsolute() ? static_cast<int>(height.Value) : QWIDGETSIZE_MAX);
            // A child spanning further rows still has room there, so only a span of 1 is hidden.
            zeroRow = height.IsAbsolute() && height.Value <= 0 && rowSpan == 1;
        }
        // Called with false as well, so a child comes back when its row grows from 0 to, say, 30.
        SetHiddenByContainer(child.Widget, zeroRow);
        _layout->addWidget(child.Widget, row, column, rowSpan, columnSpan, AlignmentOf(child.Element));
    }
}

// _vertical must stay declared before _layout: members are initialized in declaration order, and
// the layout's direction is taken from it.
StackPanelPresenter::StackPanelPresenter(std::shared_ptr<controls::StackPanel> panel, QWidget* parent)
    : PanelPresenter(panel, new QWidget(parent))
    , _vertical(panel->Orientation() != controls::Orientation::Horizontal)
    , _layout(new QBoxLayout(_vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, Widget()))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(static_cast<int>(panel->Spacing()));
    ApplyMargin(panel, Widget());
    FollowChildren();
}

void StackPanelPresenter::Arrange()
{
    // The trailing stretch is taken out as well, so repeated passes do not pile up stretches.
    while (auto* item = _layout->takeAt(0))
        delete item; // the item (a widget's or the stretch), not a widget
    for (auto const& child : Children()) {
        if (child.Widget)
            _layout->addWidget(child.Widget, 0, AlignmentOf(child.Element));
    }
    // Children keep their own size along the panel; the rest stays empty.
    _layout->addStretch();
}

// The empty widget still gets a place in its parent's layout, like any other child.
EmptyPresenter::EmptyPresenter(std::shared_ptr<xaml::UIElement> element, QWidget* parent)
    : Presenter(std::move(element), new QWidget(parent))
{
}

} // namespace desktop::presenters
