/*
 * Attaches a tooltip value to any dependency object by storing it in that object's own property
 * store under one shared attached property. The service itself keeps no tooltips.
 */
#include "ToolTipService.h"

#include "../../foundation/Exceptions.h"

namespace platform::xaml::controls {

std::shared_ptr<DependencyProperty> const& ToolTipService::ToolTipProperty()
{
    static auto const property = RegisterAttachedProperty<foundation::IInspectable, ToolTipService>("ToolTip", nullptr);
    return property;
}

foundation::IInspectable ToolTipService::GetToolTip(std::shared_ptr<DependencyObject> const& element)
{
    if (!element)
        throw foundation::ArgumentNullException("element");
    return element->GetValue(ToolTipProperty());
}

void ToolTipService::SetToolTip(std::shared_ptr<DependencyObject> const& element, foundation::IInspectable value)
{
    if (!element)
        throw foundation::ArgumentNullException("element");
    // Only the element is checked; a null value is passed on, and null is also the registered
    // default.
    element->SetValue(ToolTipProperty(), std::move(value));
}

} // namespace platform::xaml::controls
