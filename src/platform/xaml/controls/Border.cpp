/*
 * Implements an element with a single child that is stored as a dependency property, not in a
 * field. A new Child is checked in OnPropertyChanging; OnPropertyChanged then detaches the old
 * element and attaches the new one.
 */
#include "Border.h"

namespace platform::xaml::controls {

namespace {

struct BorderProperties {
    std::shared_ptr<DependencyProperty> Child;
    std::shared_ptr<DependencyProperty> Background;
    std::shared_ptr<DependencyProperty> BorderBrush;
    std::shared_ptr<DependencyProperty> BorderThickness;
    std::shared_ptr<DependencyProperty> Padding;
};

BorderProperties const& Properties()
{
    using media::Brush;
    // Initialized by position: Background and BorderBrush have the same type, so swapping them
    // would compile and mix up the two properties.
    static BorderProperties const properties {
        RegisterProperty<std::shared_ptr<UIElement>, Border>("Child", nullptr),
        RegisterProperty<std::shared_ptr<Brush>, Border>("Background", nullptr),
        RegisterProperty<std::shared_ptr<Brush>, Border>("BorderBrush", nullptr),
        RegisterProperty<Thickness, Border>("BorderThickness", Thickness {}),
        RegisterProperty<Thickness, Border>("Padding", Thickness {}),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& Border::ChildProperty() { return Properties().Child; }
std::shared_ptr<DependencyProperty> const& Border::BackgroundProperty() { return Properties().Background; }
std::shared_ptr<DependencyProperty> const& Border::BorderBrushProperty() { return Properties().BorderBrush; }
std::shared_ptr<DependencyProperty> const& Border::BorderThicknessProperty() { return Properties().BorderThickness; }
std::shared_ptr<DependencyProperty> const& Border::PaddingProperty() { return Properties().Padding; }

Border::Border()
{
    Properties();
}

std::vector<std::shared_ptr<UIElement>> Border::ChildElements() const
{
    // A missing child gives an empty list, never a list holding null, so callers that walk the
    // tree get real elements from here.
    if (auto child = Child())
        return { std::move(child) };
    return {};
}

void Border::OnPropertyChanging(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable const& newValue)
{
    FrameworkElement::OnPropertyChanging(dp, newValue);
    // Clearing the child makes this cast null, so CheckChild has to accept null, as do DetachChild
    // and AttachChild below.
    if (dp == ChildProperty())
        CheckChild(std::dynamic_pointer_cast<UIElement>(newValue));
}

void Border::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    FrameworkElement::OnPropertyChanged(e);
    if (e.Property == ChildProperty()) {
        // The old child goes first, so the border is never the parent of two elements at once.
        DetachChild(std::dynamic_pointer_cast<UIElement>(e.OldValue));
        AttachChild(std::dynamic_pointer_cast<UIElement>(e.NewValue));
    }
}

} // namespace platform::xaml::controls
