/*
 * Adds two list-drag command properties to those of DropConfiguration, registered in a static
 * object on first use. The constructor and both accessors go through StaticConstructor, which
 * makes the base register first.
 */
#include "ListViewDropConfiguration.h"

namespace Quillora::Services::DragAndDrop {

using platform::xaml::RegisterProperty;

struct ListViewDropConfiguration::Registrations {
    Property DragItemsStartingCommand = RegisterProperty<Command, DropConfiguration>("DragItemsStartingCommand", nullptr);
    Property DragItemsCompletedCommand = RegisterProperty<Command, DropConfiguration>("DragItemsCompletedCommand", nullptr);
};

ListViewDropConfiguration::Registrations const& ListViewDropConfiguration::StaticConstructor()
{
    // The base's eleven come first, as the base's static constructor runs first.
    DropConfiguration::DropBitmapCommandProperty();
    // A local static is initialised when control reaches it, so this line has to stay below the
    // base call to keep that order.
    static Registrations const registrations;
    return registrations;
}

ListViewDropConfiguration::ListViewDropConfiguration()
{
    StaticConstructor();
}

auto ListViewDropConfiguration::DragItemsStartingCommandProperty() -> Property const&
{
    return StaticConstructor().DragItemsStartingCommand;
}

auto ListViewDropConfiguration::DragItemsCompletedCommandProperty() -> Property const&
{
    return StaticConstructor().DragItemsCompletedCommand;
}

} // namespace Quillora::Services::DragAndDrop
