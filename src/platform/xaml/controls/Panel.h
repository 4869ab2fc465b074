/*
 * Declares the common base of the panels, which owns the child collection and a background brush.
 * Derived panels such as Grid and StackPanel add their own properties and inherit both.
 */
#pragma once

#include "../FrameworkElement.h"
#include "../UIElementCollection.h"
#include "../media/Brush.h"

namespace platform::xaml::controls {

// An element that lays out a list of children.
class Panel : public FrameworkElement {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Panel", FrameworkElement)

    Panel();

    static std::shared_ptr<DependencyProperty> const& BackgroundProperty();
    std::shared_ptr<media::Brush> Background() const { return GetValueAs<std::shared_ptr<media::Brush>>(BackgroundProperty()); }
    void Background(std::shared_ptr<media::Brush> value) { SetValueAs(BackgroundProperty(), std::move(value)); }

    UIElementCollection& Children() { return _children; }
    UIElementCollection const& Children() const { return _children; }

    // Lets code that knows only UIElement list the children, as RadioButton does to find its
    // siblings.
    std::vector<std::shared_ptr<UIElement>> ChildElements() const override { return _children.Items(); }

private:
    // The collection is constructed with a reference to its panel, so it is bound to this one
    // object.
    UIElementCollection _children { *this };
};

} // namespace platform::xaml::controls
