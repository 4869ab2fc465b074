#pragma once

#include "DropConfiguration.h"

namespace Quillora::Services::DragAndDrop {

// A drop configuration for a list, with two more commands for dragging its
// items out: when the drag starts and when it has ended.
class ListViewDropConfiguration : public DropConfiguration {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.DragAndDrop.ListViewDropConfiguration", DropConfiguration)

    ListViewDropConfiguration();

    // Both registered with DropConfiguration as their owner.
    static Property const& DragItemsStartingCommandProperty();
    static Property const& DragItemsCompletedCommandProperty();

    Command DragItemsStartingCommand() const { return GetValueAs<Command>(DragItemsStartingCommandProperty()); }
    void DragItemsStartingCommand(Command value) { SetValueAs(DragItemsStartingCommandProperty(), std::move(value)); }
    Command DragItemsCompletedCommand() const { return GetValueAs<Command>(DragItemsCompletedCommandProperty()); }
    void DragItemsCompletedCommand(Command value) { SetValueAs(DragItemsCompletedCommandProperty(), std::move(value)); }

private:
    struct Registrations;
    static Registrations const& StaticConstructor();
};

} // namespace Quillora::Services::DragAndDrop
