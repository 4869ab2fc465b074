/*
 * Declares a frame around one child, with its brushes and thicknesses. The values, the child
 * included, live in dependency properties, so the accessors are typed wrappers and the class has
 * no fields of its own. The two property hooks keep the child's parent link in step with Child.
 */
#pragma once

#include "../FrameworkElement.h"
#include "../media/Brush.h"

namespace platform::xaml::controls {

// A frame with a background around one child.
class Border : public FrameworkElement {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Border", FrameworkElement)

    Border();

    static std::shared_ptr<DependencyProperty> const& ChildProperty();
    static std::shared_ptr<DependencyProperty> const& BackgroundProperty();
    static std::shared_ptr<DependencyProperty> const& BorderBrushProperty();
    static std::shared_ptr<DependencyProperty> const& BorderThicknessProperty();
    static std::shared_ptr<DependencyProperty> const& PaddingProperty();

    // An element that has another parent is an InvalidOperationException.
    std::shared_ptr<UIElement> Child() const { return GetValueAs<std::shared_ptr<UIElement>>(ChildProperty()); }
    // Goes through the property, so the check and the parent update sit in the hooks below and not
    // in this setter.
    void Child(std::shared_ptr<UIElement> value) { SetValueAs(ChildProperty(), std::move(value)); }
    std::shared_ptr<media::Brush> Background() const { return GetValueAs<std::shared_ptr<media::Brush>>(BackgroundProperty()); }
    // Null is the default and stands for no brush.
    void Background(std::shared_ptr<media::Brush> value) { SetValueAs(BackgroundProperty(), std::move(value)); }
    std::shared_ptr<media::Brush> BorderBrush() const
    {
        return GetValueAs<std::shared_ptr<media::Brush>>(BorderBrushProperty());
    }
    void BorderBrush(std::shared_ptr<media::Brush> value) { SetValueAs(BorderBrushProperty(), std::move(value)); }
    Thickness BorderThickness() const { return GetValueAs<Thickness>(BorderThicknessProperty()); }
    // The getter returns a copy, so changing one side means setting the whole Thickness again.
    void BorderThickness(Thickness value) { SetValueAs(BorderThicknessProperty(), value); }
    Thickness Padding() const { return GetValueAs<Thickness>(PaddingProperty()); }
    void Padding(Thickness value) { SetValueAs(PaddingProperty(), value); }

    // Built from Child on each call; a list obtained earlier does not follow later changes.
    std::vector<std::shared_ptr<UIElement>> ChildElements() const override;

protected:
    // Both hooks pass every property to FrameworkElement first and add work of their own just for
    // Child.
    void OnPropertyChanging(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable const& newValue) override;
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;

};

} // namespace platform::xaml::controls
