#pragma once

#include "ControlTemplate.h"

#include "../FrameworkElement.h"
#include "../media/Brush.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::xaml {
class VisualStateManager;
}

namespace platform::xaml::controls {

// An element that can take the focus and has a template.
class Control : public FrameworkElement {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Control", FrameworkElement)

    Control();

    static std::shared_ptr<DependencyProperty> const& TemplateProperty();
    static std::shared_ptr<DependencyProperty> const& IsEnabledProperty();
    static std::shared_ptr<DependencyProperty> const& IsTabStopProperty();
    static std::shared_ptr<DependencyProperty> const& FontSizeProperty();
    static std::shared_ptr<DependencyProperty> const& FontFamilyProperty();
    static std::shared_ptr<DependencyProperty> const& ForegroundProperty();
    static std::shared_ptr<DependencyProperty> const& BackgroundProperty();
    static std::shared_ptr<DependencyProperty> const& BorderBrushProperty();
    static std::shared_ptr<DependencyProperty> const& BorderThicknessProperty();
    static std::shared_ptr<DependencyProperty> const& PaddingProperty();
    static std::shared_ptr<DependencyProperty> const& HorizontalContentAlignmentProperty();
    static std::shared_ptr<DependencyProperty> const& VerticalContentAlignmentProperty();

    std::shared_ptr<ControlTemplate> Template() const { return GetValueAs<std::shared_ptr<ControlTemplate>>(TemplateProperty()); }
    void Template(std::shared_ptr<ControlTemplate> value) { SetValueAs(TemplateProperty(), std::move(value)); }
    bool IsEnabled() const { return GetValueAs<bool>(IsEnabledProperty()); }
    void IsEnabled(bool value) { SetValueAs(IsEnabledProperty(), value); }
    bool IsTabStop() const { return GetValueAs<bool>(IsTabStopProperty()); }
    void IsTabStop(bool value) { SetValueAs(IsTabStopProperty(), value); }
    double FontSize() const { return GetValueAs<double>(FontSizeProperty()); }
    void FontSize(double value) { SetValueAs(FontSizeProperty(), value); }
    // A family name ("Consolas"); absent for the system's.
    std::optional<std::string> FontFamily() const { return GetValueAs<std::optional<std::string>>(FontFamilyProperty()); }
    void FontFamily(std::optional<std::string> value) { SetValueAs(FontFamilyProperty(), std::move(value)); }
    std::shared_ptr<media::Brush> Foreground() const { return GetValueAs<std::shared_ptr<media::Brush>>(ForegroundProperty()); }
    void Foreground(std::shared_ptr<media::Brush> value) { SetValueAs(ForegroundProperty(), std::move(value)); }
    std::shared_ptr<media::Brush> Background() const { return GetValueAs<std::shared_ptr<media::Brush>>(BackgroundProperty()); }
    void Background(std::shared_ptr<media::Brush> value) { SetValueAs(BackgroundProperty(), std::move(value)); }
    std::shared_ptr<media::Brush> BorderBrush() const
    {
        return GetValueAs<std::shared_ptr<media::Brush>>(BorderBrushProperty());
    }
    void BorderBrush(std::shared_ptr<media::Brush> value) { SetValueAs(BorderBrushProperty(), std::move(value)); }
    Thickness BorderThickness() const { return GetValueAs<Thickness>(BorderThicknessProperty()); }
    void BorderThickness(Thickness value) { SetValueAs(BorderThicknessProperty(), value); }
    Thickness Padding() const { return GetValueAs<Thickness>(PaddingProperty()); }
    void Padding(Thickness value) { SetValueAs(PaddingProperty(), value); }
    xaml::HorizontalAlignment HorizontalContentAlignment() const
    {
        return GetValueAs<xaml::HorizontalAlignment>(HorizontalContentAlignmentProperty());
    }
    void HorizontalContentAlignment(xaml::HorizontalAlignment value)
    {
        SetValueAs(HorizontalContentAlignmentProperty(), value);
    }
    xaml::VerticalAlignment VerticalContentAlignment() const
    {
        return GetValueAs<xaml::VerticalAlignment>(VerticalContentAlignmentProperty());
    }
    void VerticalContentAlignment(xaml::VerticalAlignment value) { SetValueAs(VerticalContentAlignmentProperty(), value); }

    // Builds the template's tree when the control has a template that has not
    // been applied yet, makes the control its parent and calls
    // OnApplyTemplate; returns whether it built one. A control applies its
    // template by itself when it enters a live tree; a new Template drops the
    // old tree and is applied at the next ApplyTemplate.
    bool ApplyTemplate();
    // The root of the applied template's tree, or null.
    std::shared_ptr<FrameworkElement> TemplateRoot() const { return _templateRoot; }

protected:
    // The element of that Name in the applied template's tree, or null.
    std::shared_ptr<DependencyObject> GetTemplateChild(std::string const& childName) const;

    std::shared_ptr<UIElement> TemplateRootElement() const override { return _templateRoot; }
    void OnLoading() override;
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;
    bool CanTakeFocus() const override;

private:
    std::shared_ptr<FrameworkElement> _templateRoot;
};

} // namespace platform::xaml::controls
