#pragma once

#include "DropConfiguration.h"
#include "ListViewDropConfiguration.h"
#include "VisualDropConfiguration.h"

#include <platform/xaml/DependencyObject.h>
#include <platform/xaml/DependencyProperty.h>
#include <platform/xaml/UIElement.h>
#include <platform/xaml/controls/ListViewBase.h>

#include <memory>

namespace Quillora::Services::DragAndDrop {

// Attaches drop and drag-visual configurations to elements. Each time either
// attached property changes on an element, the service subscribes a fresh set
// of handlers to its drag events, bound to the configuration now on it; it
// never unsubscribes, so the handlers of a replaced configuration keep
// running beside the new ones. Handlers read the configuration's properties
// when their event arrives. User-interface thread only.
class DragDropService {
public:
    DragDropService() = default;

    // The owner type of the two attached properties.
    static platform::foundation::Type const& StaticType()
    {
        static platform::foundation::Type const type(
            "Quillora.Services.DragAndDrop.DragDropService", &platform::foundation::Object::StaticType());
        return type;
    }

    // With a null object, nothing happens.
    static void SetConfiguration(
        std::shared_ptr<platform::xaml::DependencyObject> const& dependencyObject, std::shared_ptr<DropConfiguration> value);
    // A null object is an ArgumentNullException.
    static std::shared_ptr<DropConfiguration> GetConfiguration(
        std::shared_ptr<platform::xaml::DependencyObject> const& dependencyObject);
    static void SetVisualConfiguration(std::shared_ptr<platform::xaml::DependencyObject> const& dependencyObject,
        std::shared_ptr<VisualDropConfiguration> value);
    static std::shared_ptr<VisualDropConfiguration> GetVisualConfiguration(
        std::shared_ptr<platform::xaml::DependencyObject> const& dependencyObject);

    // The registrations, for markup and tests.
    static std::shared_ptr<platform::xaml::DependencyProperty> const& ConfigurationProperty() { return configurationProperty(); }
    static std::shared_ptr<platform::xaml::DependencyProperty> const& VisualConfigurationProperty()
    {
        return visualConfigurationProperty();
    }

private:
    struct Registrations;
    static Registrations const& StaticConstructor();
    static std::shared_ptr<platform::xaml::DependencyProperty> const& configurationProperty();
    static std::shared_ptr<platform::xaml::DependencyProperty> const& visualConfigurationProperty();

    static void OnConfigurationPropertyChanged(std::shared_ptr<platform::xaml::DependencyObject> const& dependencyObject,
        platform::xaml::DependencyPropertyChangedEventArgs const& e);
    static void OnVisualConfigurationPropertyChanged(
        std::shared_ptr<platform::xaml::DependencyObject> const& dependencyObject,
        platform::xaml::DependencyPropertyChangedEventArgs const& e);
    static void ConfigureUIElement(
        std::shared_ptr<platform::xaml::UIElement> const& element, std::shared_ptr<DropConfiguration> const& configuration);
    static void ConfigureListView(std::shared_ptr<platform::xaml::controls::ListViewBase> const& listview,
        std::shared_ptr<ListViewDropConfiguration> const& configuration);
};

} // namespace Quillora::Services::DragAndDrop
