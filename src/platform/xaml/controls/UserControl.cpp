/*
 * Holds a single child element in the Content property and keeps the parent link in step with it.
 * OnPropertyChanging checks a new value before it is stored, and OnPropertyChanged then swaps the
 * old child for the new one.
 */
#include "UserControl.h"

namespace platform::xaml::controls {

std::shared_ptr<DependencyProperty> const& UserControl::ContentProperty()
{
    static auto const property = RegisterProperty<std::shared_ptr<UIElement>, UserControl>("Content", nullptr);
    return property;
}

UserControl::UserControl()
{
    ContentProperty();
}

std::vector<std::shared_ptr<UIElement>> UserControl::ChildElements() const
{
    if (auto element = Content())
        return { std::move(element) };
    // No content means no children, rather than a list holding a null.
    return {};
}

void UserControl::OnPropertyChanging(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable const& newValue)
{
    Control::OnPropertyChanging(dp, newValue);
    if (dp == ContentProperty()) {
        // Null passes this test, so the content can be cleared; only a non-null object of another
        // type is refused.
        if (newValue && !std::dynamic_pointer_cast<UIElement>(newValue))
            throw foundation::InvalidCastException("The content of a UserControl must be a UIElement.");
        CheckChild(std::dynamic_pointer_cast<UIElement>(newValue));
    }
}

void UserControl::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    Control::OnPropertyChanged(e);
    if (e.Property == ContentProperty()) {
        DetachChild(std::dynamic_pointer_cast<UIElement>(e.OldValue));
        AttachChild(std::dynamic_pointer_cast<UIElement>(e.NewValue));
    }
}

} // namespace platform::xaml::controls
