/*
 * Registers the naming, theme and size properties, works out which theme applies to an element,
 * searches a tree by name and raises the loading and theme events. A theme is resolved by walking
 * up the parents and ending at the process-wide default. When a RequestedTheme changes, the
 * property hook walks down the visual tree and resolves each theme under the old and the new
 * request, so no element has to remember its last theme.
 */
#include "FrameworkElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::xaml {

namespace {

// NaN is unequal even to itself, so test Width or Height for automatic with std::isnan, not with
// ==.
constexpr double Automatic = std::numeric_limits<double>::quiet_NaN();
constexpr double Unbounded = std::numeric_limits<double>::infinity();

struct FrameworkElementProperties {
    std::shared_ptr<DependencyProperty> Name;
    std::shared_ptr<DependencyProperty> RequestedTheme;
    std::shared_ptr<DependencyProperty> Tag;
    std::shared_ptr<DependencyProperty> DataContext;
    std::shared_ptr<DependencyProperty> Width;
    std::shared_ptr<DependencyProperty> Height;
    std::shared_ptr<DependencyProperty> MinWidth;
    std::shared_ptr<DependencyProperty> MinHeight;
    std::shared_ptr<DependencyProperty> MaxWidth;
    std::shared_ptr<DependencyProperty> MaxHeight;
    std::shared_ptr<DependencyProperty> Margin;
    std::shared_ptr<DependencyProperty> HorizontalAlignment;
    std::shared_ptr<DependencyProperty> VerticalAlignment;
};

// Registers on the first call; the language runs the initializer of a function-local static once,
// even when threads arrive together.
FrameworkElementProperties const& Properties()
{
    using FE = FrameworkElement;
    // The values fill the struct by position and its fields share one type, so the compiler would
    // accept two swapped lines; keep this order equal to the struct's.
    static FrameworkElementProperties const properties {
        RegisterProperty<std::string, FE>("Name", std::string()),
        RegisterProperty<ElementTheme, FE>("RequestedTheme", ElementTheme::Default),
        RegisterProperty<foundation::IInspectable, FE>("Tag", nullptr),
        RegisterProperty<foundation::IInspectable, FE>("DataContext", nullptr),
        RegisterProperty<double, FE>("Width", Automatic),
        RegisterProperty<double, FE>("Height", Automatic),
        RegisterProperty<double, FE>("MinWidth", 0.0),
        RegisterProperty<double, FE>("MinHeight", 0.0),
        RegisterProperty<double, FE>("MaxWidth", Unbounded),
        RegisterProperty<double, FE>("MaxHeight", Unbounded),
        RegisterProperty<Thickness, FE>("Margin", Thickness {}),
        RegisterProperty<xaml::HorizontalAlignment, FE>("HorizontalAlignment", xaml::HorizontalAlignment::Stretch),
        RegisterProperty<xaml::VerticalAlignment, FE>("VerticalAlignment", xaml::VerticalAlignment::Stretch),
    };
    return properties;
}

// The theme of the element as it would be if `replaced` requested `replacement`.
ElementTheme ThemeOf(UIElement const& element, FrameworkElement const* replaced, ElementTheme replacement)
{
    std::shared_ptr<UIElement const> keep; // holds each ancestor while it is read
    // Walks upwards, and the first request other than Default wins: a child requesting Default
    // under a Dark parent yields Dark. Elements that are not FrameworkElements have no request and
    // are passed over.
    for (UIElement const* current = &element; current;) {
        if (auto const* framework = dynamic_cast<FrameworkElement const*>(current)) {
            // Substituting the value here answers for an earlier request without writing the
            // property, which would start another change.
            auto const requested = framework == replaced ? replacement : framework->RequestedTheme();
            if (requested != ElementTheme::Default)
                return requested;
        }
        keep = current->ParentElement();
        current = keep.get();
    }
    return FrameworkElement::DefaultTheme();
}

} // namespace

std::atomic<ElementTheme> FrameworkElement::_defaultTheme { ElementTheme::Light };

std::shared_ptr<DependencyProperty> const& FrameworkElement::NameProperty() { return Properties().Name; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::RequestedThemeProperty() { return Properties().RequestedTheme; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::TagProperty() { return Properties().Tag; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::DataContextProperty() { return Properties().DataContext; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::WidthProperty() { return Properties().Width; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::HeightProperty() { return Properties().Height; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::MinWidthProperty() { return Properties().MinWidth; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::MinHeightProperty() { return Properties().MinHeight; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::MaxWidthProperty() { return Properties().MaxWidth; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::MaxHeightProperty() { return Properties().MaxHeight; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::MarginProperty() { return Properties().Margin; }
std::shared_ptr<DependencyProperty> const& FrameworkElement::HorizontalAlignmentProperty()
{
    return Properties().HorizontalAlignment;
}
std::shared_ptr<DependencyProperty> const& FrameworkElement::VerticalAlignmentProperty()
{
    return Properties().VerticalAlignment;
}

FrameworkElement::FrameworkElement()
{
    Properties();
}

ElementTheme FrameworkElement::ActualTheme() const
{
    return ThemeOf(*this, nullptr, ElementTheme::Default);
}

ElementTheme FrameworkElement::DefaultTheme()
{
    return _defaultTheme.load();
}

void FrameworkElement::DefaultTheme(ElementTheme value)
{
    // Default is stored as Light, because ThemeOf returns this value as its last resort and must
    // not answer Default. Storing it raises no ActualThemeChanged.
    _defaultTheme.store(value == ElementTheme::Default ? ElementTheme::Light : value);
}

std::shared_ptr<ResourceDictionary> FrameworkElement::Resources() const
{
    // This also covers a dictionary that was set to null: the next read makes an empty one.
    if (!_resources)
        _resources = std::make_shared<ResourceDictionary>();
    return _resources;
}

std::shared_ptr<FrameworkElement> FrameworkElement::FindName(std::string const& name)
{
    // An unnamed element reads as an empty string, so a search for the empty name finds the first
    // unnamed element.
    if (Name() == name)
        return std::static_pointer_cast<FrameworkElement>(shared_from_this());
    std::vector<std::shared_ptr<UIElement>> pending = ChildElements();
    // Depth first in child order: the list is a stack of what is left, last first.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        auto const element = std::move(pending.back());
        pending.pop_back();
        if (!element)
            continue;
        if (auto framework = std::dynamic_pointer_cast<FrameworkElement>(element); framework && framework->Name() == name)
            return framework;
        auto children = element->ChildElements();
        // Pushed in reverse so that the first child is popped next: children A and B go on as B,
        // A, and A's whole subtree is searched before B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

void FrameworkElement::OnLoading()
{
    _loading(std::static_pointer_cast<FrameworkElement>(shared_from_this()), nullptr);
}

void FrameworkElement::OnLoaded()
{
    auto self = shared_from_this();
    _loaded(self, std::make_shared<RoutedEventArgs>(self));
}

void FrameworkElement::OnUnloaded()
{
    auto self = shared_from_this();
    _unloaded(self, std::make_shared<RoutedEventArgs>(self));
}

void FrameworkElement::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    UIElement::OnPropertyChanged(e);
    // While a constructor runs, no shared_ptr owns the element yet and shared_from_this would
    // throw, so a theme set that early raises no event.
    if (e.Property == RequestedThemeProperty() && !weak_from_this().expired())
        RaiseActualThemeChangedBelow(*this, foundation::Unbox<ElementTheme>(e.OldValue));
}

void FrameworkElement::RaiseActualThemeChangedBelow(FrameworkElement const& changed, ElementTheme oldRequested)
{
    std::vector<std::shared_ptr<UIElement>> pending { std::static_pointer_cast<UIElement>(shared_from_this()) };
    while (!pending.empty()) {
        auto const element = std::move(pending.back());
        pending.pop_back();
        if (auto framework = std::dynamic_pointer_cast<FrameworkElement>(element)) {
            // The new request is already stored, so ActualTheme gives the present theme and
            // ThemeOf the past one. Under a Dark parent, going from Light to Default raises the
            // event, and going from Dark to Default does not. A descendant with its own request
            // gets the same answer twice and stays silent.
            if (ThemeOf(*framework, &changed, oldRequested) != framework->ActualTheme())
                framework->_actualThemeChanged(framework, nullptr);
        }
        // The template root is among the visual children, so template parts are told too, although
        // FindName skips them.
        auto children = element->VisualChildren();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

} // namespace platform::xaml
