/*
 * Makes content that is an element the control's child, and leaves other content as a plain value.
 * A new value is checked before it is stored; afterwards the old child is detached and the new one
 * attached.
 */
#include "ContentControl.h"

namespace platform::xaml::controls {

std::shared_ptr<DependencyProperty> const& ContentControl::ContentProperty()
{
    static auto const property = RegisterProperty<foundation::IInspectable, ContentControl>("Content", nullptr);
    return property;
}

ContentControl::ContentControl()
{
    ContentProperty();
}

std::vector<std::shared_ptr<UIElement>> ContentControl::ChildElements() const
{
    if (auto element = std::dynamic_pointer_cast<UIElement>(Content()))
        return { std::move(element) };
    return {};
}

void ContentControl::OnPropertyChanging(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable const& newValue)
{
    Control::OnPropertyChanging(dp, newValue);
    // Runs before the change, so a throw from CheckChild keeps the old content. For text or null
    // the cast yields null.
    if (dp == ContentProperty())
        CheckChild(std::dynamic_pointer_cast<UIElement>(newValue));
}

void ContentControl::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    Control::OnPropertyChanged(e);
    if (e.Property == ContentProperty()) {
        DetachChild(std::dynamic_pointer_cast<UIElement>(e.OldValue));
        AttachChild(std::dynamic_pointer_cast<UIElement>(e.NewValue));
    }
}

} // namespace platform::xaml::controls
