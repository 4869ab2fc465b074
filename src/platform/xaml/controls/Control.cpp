/*
 * Holds the properties common to controls and manages the life of the template's tree. Entering a
 * live tree calls OnLoading, which applies the template; ApplyTemplate builds the tree, adopts its
 * root and calls OnApplyTemplate. Changing Template discards that tree, and _templateRoot being
 * null is what marks the control as ready to apply one again.
 */
#include "Control.h"

namespace platform::xaml::controls {

namespace {

struct ControlProperties {
    std::shared_ptr<DependencyProperty> Template;
    std::shared_ptr<DependencyProperty> IsEnabled;
    std::shared_ptr<DependencyProperty> IsTabStop;
    std::shared_ptr<DependencyProperty> FontSize;
    std::shared_ptr<DependencyProperty> FontFamily;
    std::shared_ptr<DependencyProperty> Foreground;
    std::shared_ptr<DependencyProperty> Background;
    std::shared_ptr<DependencyProperty> BorderBrush;
    std::shared_ptr<DependencyProperty> BorderThickness;
    std::shared_ptr<DependencyProperty> Padding;
    std::shared_ptr<DependencyProperty> HorizontalContentAlignment;
    std::shared_ptr<DependencyProperty> VerticalContentAlignment;
};

ControlProperties const& Properties()
{
    using media::Brush;
    // Twelve registrations matched to the struct's fields by position; a new property must be
    // inserted at the same place in both lists.
    static ControlProperties const properties {
        RegisterProperty<std::shared_ptr<ControlTemplate>, Control>("Template", nullptr),
        RegisterProperty<bool, Control>("IsEnabled", true),
        RegisterProperty<bool, Control>("IsTabStop", true),
        RegisterProperty<double, Control>("FontSize", 14.0),
        RegisterProperty<std::optional<std::string>, Control>("FontFamily", std::nullopt),
        RegisterProperty<std::shared_ptr<Brush>, Control>("Foreground", nullptr),
        RegisterProperty<std::shared_ptr<Brush>, Control>("Background", nullptr),
        RegisterProperty<std::shared_ptr<Brush>, Control>("BorderBrush", nullptr),
        RegisterProperty<Thickness, Control>("BorderThickness", Thickness {}),
        RegisterProperty<Thickness, Control>("Padding", Thickness {}),
        RegisterProperty<xaml::HorizontalAlignment, Control>("HorizontalContentAlignment", xaml::HorizontalAlignment::Left),
        RegisterProperty<xaml::VerticalAlignment, Control>("VerticalContentAlignment", xaml::VerticalAlignment::Center),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& Control::TemplateProperty() { return Properties().Template; }
std::shared_ptr<DependencyProperty> const& Control::IsEnabledProperty() { return Properties().IsEnabled; }
std::shared_ptr<DependencyProperty> const& Control::IsTabStopProperty() { return Properties().IsTabStop; }
std::shared_ptr<DependencyProperty> const& Control::FontSizeProperty() { return Properties().FontSize; }
std::shared_ptr<DependencyProperty> const& Control::FontFamilyProperty() { return Properties().FontFamily; }
std::shared_ptr<DependencyProperty> const& Control::ForegroundProperty() { return Properties().Foreground; }
std::shared_ptr<DependencyProperty> const& Control::BackgroundProperty() { return Properties().Background; }
std::shared_ptr<DependencyProperty> const& Control::BorderBrushProperty() { return Properties().BorderBrush; }
std::shared_ptr<DependencyProperty> const& Control::BorderThicknessProperty() { return Properties().BorderThickness; }
std::shared_ptr<DependencyProperty> const& Control::PaddingProperty() { return Properties().Padding; }
std::shared_ptr<DependencyProperty> const& Control::HorizontalContentAlignmentProperty()
{
    return Properties().HorizontalContentAlignment;
}
std::shared_ptr<DependencyProperty> const& Control::VerticalContentAlignmentProperty()
{
    return Properties().VerticalContentAlignment;
}

Control::Control()
{
    Properties();
}

bool Control::ApplyTemplate()
{
    // One tree per template setting: a control that is loaded again keeps the tree it has, along
    // with any state in it.
    if (_templateRoot)
        return false;
    auto const controlTemplate = Template();
    if (!controlTemplate)
        return false;
    auto root = controlTemplate->LoadContent();
    if (!root)
        return false;
    // Checked before anything is stored: if the root cannot become a child and this throws,
    // _templateRoot is still null and the control counts as having no template applied.
    CheckChild(root);
    // Stored before attaching, so TemplateRootElement already reports the root while AttachChild
    // runs.
    _templateRoot = root;
    AttachChild(root);
    // Comes last so that an override can use GetTemplateChild, which searches _templateRoot and
    // returns null without it.
    OnApplyTemplate();
    return true;
}

std::shared_ptr<DependencyObject> Control::GetTemplateChild(std::string const& childName) const
{
    return _templateRoot ? _templateRoot->FindName(childName) : nullptr;
}

void Control::OnLoading()
{
    FrameworkElement::OnLoading();
    // Building the tree at this point means it exists by the time OnLoaded runs, which CommandBar
    // relies on to enter its first state.
    ApplyTemplate();
}

void Control::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    FrameworkElement::OnPropertyChanged(e);
    // Without an applied tree there is nothing to drop, as when a constructor sets Template.
    if (e.Property == TemplateProperty() && _templateRoot) {
        // The field is cleared before detaching, so TemplateRootElement no longer reports the old
        // tree, while the local keeps it alive until DetachChild is done. Left set, it would make
        // ApplyTemplate return early and the new template would never be built.
        auto const old = std::exchange(_templateRoot, nullptr);
        DetachChild(old);
    }
}

bool Control::CanTakeFocus() const
{
    // Reads only the control's own values; the states of its ancestors are not considered here.
    // Both flags default to true, so a visible control can take focus unless one is turned off.
    return IsEnabled() && IsTabStop() && Visibility() == xaml::Visibility::Visible;
}

} // namespace platform::xaml::controls
