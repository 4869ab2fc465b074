#pragma once

#include "../../datatransfer/DataPackage.h"

#include <memory>
#include <vector>

namespace platform::xaml {
class DragEventArgs;
class DragStartingEventArgs;
class UIElement;
} // namespace platform::xaml

namespace platform::xaml::controls {
class DragItemsCompletedEventArgs;
class DragItemsStartingEventArgs;
class ListViewBase;
} // namespace platform::xaml::controls

namespace platform::xaml::input {

// One drag event at a time, for tests and a backend that follows a drag step
// by step (UserInput::Drop plays a whole drop). Each raises the event with
// arguments of its own and hands them back after the handlers ran, so the
// caller reads what they answered. The caller has already decided that the
// element takes part (AllowDrop, CanDragItems). User-interface thread only.
class DragInput {
public:
    // `carried` is the operation the drag offers at this step.
    static std::shared_ptr<DragEventArgs> DragEnter(std::shared_ptr<UIElement> const& element,
        std::shared_ptr<datatransfer::DataPackageView> const& data,
        datatransfer::DataPackageOperation carried = datatransfer::DataPackageOperation::None);
    static std::shared_ptr<DragEventArgs> DragOver(std::shared_ptr<UIElement> const& element,
        std::shared_ptr<datatransfer::DataPackageView> const& data,
        datatransfer::DataPackageOperation carried = datatransfer::DataPackageOperation::None);
    static std::shared_ptr<DragEventArgs> DragLeave(std::shared_ptr<UIElement> const& element,
        std::shared_ptr<datatransfer::DataPackageView> const& data,
        datatransfer::DataPackageOperation carried = datatransfer::DataPackageOperation::None);
    static std::shared_ptr<DragEventArgs> Drop(std::shared_ptr<UIElement> const& element,
        std::shared_ptr<datatransfer::DataPackageView> const& data,
        datatransfer::DataPackageOperation accepted = datatransfer::DataPackageOperation::Copy);

    // A drag starts from the element (DragStarting).
    static std::shared_ptr<DragStartingEventArgs> StartDrag(std::shared_ptr<UIElement> const& element);

    // Items are dragged out of the list, and that drag ends with the result.
    static std::shared_ptr<controls::DragItemsStartingEventArgs> StartDragItems(
        std::shared_ptr<controls::ListViewBase> const& list, std::vector<foundation::IInspectable> items);
    static std::shared_ptr<controls::DragItemsCompletedEventArgs> CompleteDragItems(
        std::shared_ptr<controls::ListViewBase> const& list, std::vector<foundation::IInspectable> items,
        datatransfer::DataPackageOperation dropResult);
};

} // namespace platform::xaml::input
