/*
 * Connects drag and drop events of elements to commands through two attached properties. Setting
 * either property runs its change callback, which reads the configuration now on the element and
 * adds handlers that capture it. For the enter, over and leave events, a handler copies the
 * event's state into a data object and runs the configured command if there is one; enter and over
 * then copy the accepted operation back. The visual property works apart from this and changes
 * only what the user sees during the drag.
 */
#include "DragDropService.h"

#include "../../Models/DragDropCompletedData.h"
#include "../../Models/DragDropData.h"
#include "../../Models/DragDropStartingData.h"

#include <platform/foundation/Async.h>
#include <platform/foundation/Exceptions.h>
#include <platform/xaml/DragEventArgs.h>
#include <platform/xaml/DragStartingEventArgs.h>
#include <platform/xaml/media/imaging/BitmapImage.h>

namespace Quillora::Services::DragAndDrop {

namespace foundation = platform::foundation;
namespace xaml = platform::xaml;
using platform::datatransfer::DataPackageOperation;
using xaml::DragEventArgs;
using xaml::media::imaging::BitmapImage;

// Both properties are registered by the member initialisers, so making one object of this type
// registers the pair, each with a null default and its own change callback.
struct DragDropService::Registrations {
    std::shared_ptr<xaml::DependencyProperty> configuration
        = xaml::RegisterAttachedProperty<std::shared_ptr<DropConfiguration>, DragDropService>(
            "Configuration", nullptr, &DragDropService::OnConfigurationPropertyChanged);
    std::shared_ptr<xaml::DependencyProperty> visualConfiguration
        = xaml::RegisterAttachedProperty<std::shared_ptr<VisualDropConfiguration>, DragDropService>(
            "VisualConfiguration", nullptr, &DragDropService::OnVisualConfigurationPropertyChanged);
};

DragDropService::Registrations const& DragDropService::StaticConstructor()
{
    // A local static is made once, on first use and even when threads race, so a property is
    // registered before a caller can get hold of it.
    static Registrations const registrations;
    return registrations;
}

std::shared_ptr<xaml::DependencyProperty> const& DragDropService::configurationProperty()
{
    return StaticConstructor().configuration;
}

std::shared_ptr<xaml::DependencyProperty> const& DragDropService::visualConfigurationProperty()
{
    return StaticConstructor().visualConfiguration;
}

void DragDropService::SetConfiguration(
    std::shared_ptr<xaml::DependencyObject> const& dependencyObject, std::shared_ptr<DropConfiguration> value)
{
    // A null object is ignored here, while the getters throw for one.
    if (dependencyObject)
        dependencyObject->SetValueAs(configurationProperty(), std::move(value));
}

std::shared_ptr<DropConfiguration> DragDropService::GetConfiguration(
    std::shared_ptr<xaml::DependencyObject> const& dependencyObject)
{
    if (!dependencyObject)
        throw foundation::ArgumentNullException("dependencyObject");
    return dependencyObject->GetValueAs<std::shared_ptr<DropConfiguration>>(configurationProperty());
}

void DragDropService::SetVisualConfiguration(
    std::shared_ptr<xaml::DependencyObject> const& dependencyObject, std::shared_ptr<VisualDropConfiguration> value)
{
    if (dependencyObject)
        dependencyObject->SetValueAs(visualConfigurationProperty(), std::move(value));
}

std::shared_ptr<VisualDropConfiguration> DragDropService::GetVisualConfiguration(
    std::shared_ptr<xaml::DependencyObject> const& dependencyObject)
{
    if (!dependencyObject)
        throw foundation::ArgumentNullException("dependencyObject");
    return dependencyObject->GetValueAs<std::shared_ptr<VisualDropConfiguration>>(visualConfigurationProperty());
}

void DragDropService::OnConfigurationPropertyChanged(
    std::shared_ptr<xaml::DependencyObject> const& dependencyObject, xaml::DependencyPropertyChangedEventArgs const&)
{
    // The value now on the element counts, not the one the change carries.
    auto const element = std::dynamic_pointer_cast<xaml::UIElement>(dependencyObject);
    if (!element)
        return; // nothing to listen to
    auto const configuration = GetConfiguration(element);
    ConfigureUIElement(element, configuration);
    // List handlers need both a list and a list configuration: a list with a plain
    // DropConfiguration, or another element with a ListViewDropConfiguration, gets just the four
    // element handlers. A cleared property fails the second cast, so the list handlers need no
    // null test.
    auto const listview = std::dynamic_pointer_cast<xaml::controls::ListViewBase>(element);
    auto const listConfiguration = std::dynamic_pointer_cast<ListViewDropConfiguration>(configuration);
    if (listview && listConfiguration)
        ConfigureListView(listview, listConfiguration);
}

namespace {

std::shared_ptr<Models::DragDropData> DataOf(std::shared_ptr<DragEventArgs> const& e)
{
    // A snapshot: a command changes the accepted operation in this object, and the event learns of
    // it only if the handler writes it back.
    auto data = std::make_shared<Models::DragDropData>();
    data->AcceptedOperation(e->AcceptedOperation());
    data->DataView(e->DataView());
    return data;
}

} // namespace

// The handlers hold the configuration, never the element (which holds them).
// A handler bound to no configuration (the property was cleared) ignores its event.
void DragDropService::ConfigureUIElement(
    std::shared_ptr<xaml::UIElement> const& element, std::shared_ptr<DropConfiguration> const& configuration)
{
    element->DragEnter([configuration](foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const& e) {
        if (!configuration)
            return;
        // Copy is set before the snapshot, so the command starts from Copy, and without a command
        // Copy is the result. A command that sets None leaves the event with None.
        e->AcceptedOperation(DataPackageOperation::Copy);
        auto const data = DataOf(e);
        if (auto const command = configuration->DragEnterCommand())
            command->Execute(data);
        e->AcceptedOperation(data->AcceptedOperation());
    });
    element->DragOver([configuration](foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const& e) {
        if (!configuration)
            return;
        // No default here: the snapshot starts from the operation already on the event, and
        // without a command the same value is written back.
        auto const data = DataOf(e);
        if (auto const command = configuration->DragOverCommand())
            command->Execute(data);
        e->AcceptedOperation(data->AcceptedOperation());
    });
    element->DragLeave([configuration](foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const& e) {
        if (!configuration)
            return;
        // The command is only told that the drag has left; a change it makes to the operation is
        // not written back.
        auto const data = DataOf(e);
        if (auto const command = configuration->DragLeaveCommand())
            command->Execute(data);
    });
    element->Drop([configuration](foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const& e) {
        if (!configuration)
            return;
        // Returns to the platform at the first wait; the rest goes on by
        // itself, and a failure reaches the unhandled-exception path.
        foundation::FireAndForget(configuration->ProcessComandsAsync(e->DataView()));
    });
}

void DragDropService::ConfigureListView(std::shared_ptr<xaml::controls::ListViewBase> const& listview,
    std::shared_ptr<ListViewDropConfiguration> const& configuration)
{
    listview->DragItemsStarting([configuration](foundation::IInspectable const&,
                                    std::shared_ptr<xaml::controls::DragItemsStartingEventArgs> const& e) {
        // The package and the item list are passed by pointer, so what the command puts into the
        // package goes into the drag itself and nothing is copied back.
        auto const data = std::make_shared<Models::DragDropStartingData>();
        data->Data(e->Data());
        data->Items(e->Items());
        if (auto const command = configuration->DragItemsStartingCommand())
            command->Execute(data);
    });
    listview->DragItemsCompleted([configuration](std::shared_ptr<xaml::controls::ListViewBase> const&,
                                     std::shared_ptr<xaml::controls::DragItemsCompletedEventArgs> const& e) {
        // The drag is over, so this only reports: the result and the items go to the command and
        // nothing returns to the event.
        auto const data = std::make_shared<Models::DragDropCompletedData>();
        data->DropResult(e->DropResult());
        data->Items(e->Items());
        if (auto const command = configuration->DragItemsCompletedCommand())
            command->Execute(data);
    });
}

void DragDropService::OnVisualConfigurationPropertyChanged(
    std::shared_ptr<xaml::DependencyObject> const& dependencyObject, xaml::DependencyPropertyChangedEventArgs const&)
{
    auto const element = std::dynamic_pointer_cast<xaml::UIElement>(dependencyObject);
    if (!element)
        return;
    // The configuration is fixed when the handlers are added, but its properties are read at each
    // event, so a later change to them takes effect at the next one.
    auto const configuration = GetVisualConfiguration(element);
    // An image source that is no bitmap image converts to none, and the
    // drag keeps its own visual.
    element->DragStarting([configuration](std::shared_ptr<xaml::UIElement> const&,
                              std::shared_ptr<xaml::DragStartingEventArgs> const& e) {
        if (!configuration)
            return;
        if (auto const image = configuration->DragStartingImage())
            e->DragUI()->SetContentFromBitmapImage(std::dynamic_pointer_cast<BitmapImage>(image));
    });
    // Leaves the accepted operation alone, so it can run before or after the DragOver handler of
    // the other property.
    element->DragOver([configuration](foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const& e) {
        if (!configuration)
            return;
        auto const& dragUIOverride = e->DragUIOverride();
        dragUIOverride->Caption(configuration->Caption().value_or(std::string()));
        dragUIOverride->IsCaptionVisible(configuration->IsCaptionVisible());
        dragUIOverride->IsContentVisible(configuration->IsContentVisible());
        dragUIOverride->IsGlyphVisible(configuration->IsGlyphVisible());
        if (auto const image = configuration->DropOverImage())
            dragUIOverride->SetContentFromBitmapImage(std::dynamic_pointer_cast<BitmapImage>(image));
    });
}

} // namespace Quillora::Services::DragAndDrop
