#pragma once

#include "Alignment.h"
#include "ElementTheme.h"
#include "ResourceDictionary.h"
#include "Thickness.h"
#include "UIElement.h"

#include "../foundation/Event.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace platform::xaml {

class FrameworkElement;

// Loading's argument is always null.
using LoadingEventHandler
    = std::function<void(std::shared_ptr<FrameworkElement> const& sender, foundation::IInspectable const& args)>;
using ActualThemeChangedEventHandler
    = std::function<void(std::shared_ptr<FrameworkElement> const& sender, foundation::IInspectable const& args)>;

// An element with a name, a theme, resources, size and alignment, and the
// Loading / Loaded / Unloaded events of entering and leaving a live tree.
class FrameworkElement : public UIElement {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.FrameworkElement", UIElement)

    FrameworkElement();

    static std::shared_ptr<DependencyProperty> const& NameProperty();
    static std::shared_ptr<DependencyProperty> const& RequestedThemeProperty();
    static std::shared_ptr<DependencyProperty> const& TagProperty();
    static std::shared_ptr<DependencyProperty> const& DataContextProperty();
    static std::shared_ptr<DependencyProperty> const& WidthProperty();
    static std::shared_ptr<DependencyProperty> const& HeightProperty();
    static std::shared_ptr<DependencyProperty> const& MinWidthProperty();
    static std::shared_ptr<DependencyProperty> const& MinHeightProperty();
    static std::shared_ptr<DependencyProperty> const& MaxWidthProperty();
    static std::shared_ptr<DependencyProperty> const& MaxHeightProperty();
    static std::shared_ptr<DependencyProperty> const& MarginProperty();
    static std::shared_ptr<DependencyProperty> const& HorizontalAlignmentProperty();
    static std::shared_ptr<DependencyProperty> const& VerticalAlignmentProperty();

    std::string Name() const { return GetValueAs<std::optional<std::string>>(NameProperty()).value_or(std::string()); }
    void Name(std::string value) { SetValueAs(NameProperty(), std::move(value)); }
    ElementTheme RequestedTheme() const { return GetValueAs<ElementTheme>(RequestedThemeProperty()); }
    void RequestedTheme(ElementTheme value) { SetValueAs(RequestedThemeProperty(), value); }
    foundation::IInspectable Tag() const { return GetValue(TagProperty()); }
    void Tag(foundation::IInspectable value) { SetValue(TagProperty(), std::move(value)); }
    // Local only: a child does not see its parent's data context.
    foundation::IInspectable DataContext() const { return GetValue(DataContextProperty()); }
    void DataContext(foundation::IInspectable value) { SetValue(DataContextProperty(), std::move(value)); }
    // Sizes are NaN ("automatic") unless set.
    double Width() const { return GetValueAs<double>(WidthProperty()); }
    void Width(double value) { SetValueAs(WidthProperty(), value); }
    double Height() const { return GetValueAs<double>(HeightProperty()); }
    void Height(double value) { SetValueAs(HeightProperty(), value); }
    double MinWidth() const { return GetValueAs<double>(MinWidthProperty()); }
    void MinWidth(double value) { SetValueAs(MinWidthProperty(), value); }
    double MinHeight() const { return GetValueAs<double>(MinHeightProperty()); }
    void MinHeight(double value) { SetValueAs(MinHeightProperty(), value); }
    double MaxWidth() const { return GetValueAs<double>(MaxWidthProperty()); }
    void MaxWidth(double value) { SetValueAs(MaxWidthProperty(), value); }
    double MaxHeight() const { return GetValueAs<double>(MaxHeightProperty()); }
    void MaxHeight(double value) { SetValueAs(MaxHeightProperty(), value); }
    Thickness Margin() const { return GetValueAs<Thickness>(MarginProperty()); }
    void Margin(Thickness value) { SetValueAs(MarginProperty(), value); }
    xaml::HorizontalAlignment HorizontalAlignment() const
    {
        return GetValueAs<xaml::HorizontalAlignment>(HorizontalAlignmentProperty());
    }
    void HorizontalAlignment(xaml::HorizontalAlignment value) { SetValueAs(HorizontalAlignmentProperty(), value); }
    xaml::VerticalAlignment VerticalAlignment() const
    {
        return GetValueAs<xaml::VerticalAlignment>(VerticalAlignmentProperty());
    }
    void VerticalAlignment(xaml::VerticalAlignment value) { SetValueAs(VerticalAlignmentProperty(), value); }

    // The element's own RequestedTheme when not Default, else the nearest
    // ancestor's that is not Default, else DefaultTheme(). Never Default.
    ElementTheme ActualTheme() const;
    // The theme of a tree that requests none: Light unless the application
    // sets its own. Process-wide.
    static ElementTheme DefaultTheme();
    static void DefaultTheme(ElementTheme value);

    // The parent in the element tree (null for a root).
    std::shared_ptr<DependencyObject> Parent() const { return ParentElement(); }
    // Made on first use.
    std::shared_ptr<ResourceDictionary> Resources() const;
    void Resources(std::shared_ptr<ResourceDictionary> value) { _resources = std::move(value); }

    // The element of that Name in this element's tree (itself included,
    // template parts excluded), depth first in child order; null when none.
    std::shared_ptr<FrameworkElement> FindName(std::string const& name);

    foundation::EventToken Loading(LoadingEventHandler handler) { return _loading.Add(std::move(handler)); }
    void Loading(foundation::EventToken token) { _loading.Remove(token); }
    foundation::EventToken Loaded(RoutedEventHandler handler) { return _loaded.Add(std::move(handler)); }
    void Loaded(foundation::EventToken token) { _loaded.Remove(token); }
    foundation::EventToken Unloaded(RoutedEventHandler handler) { return _unloaded.Add(std::move(handler)); }
    void Unloaded(foundation::EventToken token) { _unloaded.Remove(token); }
    // Raised on each element of a tree whose actual theme changed because an
    // element's RequestedTheme changed.
    foundation::EventToken ActualThemeChanged(ActualThemeChangedEventHandler handler)
    {
        return _actualThemeChanged.Add(std::move(handler));
    }
    void ActualThemeChanged(foundation::EventToken token) { _actualThemeChanged.Remove(token); }

protected:
    // Called when a template has been applied (Control::ApplyTemplate).
    virtual void OnApplyTemplate() { }

    void OnLoading() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;

private:
    void RaiseActualThemeChangedBelow(FrameworkElement const& changed, ElementTheme oldRequested);

    mutable std::shared_ptr<ResourceDictionary> _resources;
    static std::atomic<ElementTheme> _defaultTheme;

    foundation::Event<std::shared_ptr<FrameworkElement> const&, foundation::IInspectable const&> _loading;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _loaded;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _unloaded;
    foundation::Event<std::shared_ptr<FrameworkElement> const&, foundation::IInspectable const&> _actualThemeChanged;
};

} // namespace platform::xaml
