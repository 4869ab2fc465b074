/*
 * Raises the drag and drop events of elements and lists on behalf of whoever drives the drag. Each
 * method checks its target, builds the event arguments, raises the event directly on that target
 * and returns the same arguments object. The caller reads the handlers' answer from it once the
 * call returns. No state is kept between calls, so the caller must carry the operation from one
 * step to the next.
 */
#include "DragInput.h"

#include "../DragEventArgs.h"
#include "../DragStartingEventArgs.h"
#include "../UIElement.h"
#include "../controls/ListViewBase.h"

#include "../../foundation/Exceptions.h"

namespace platform::xaml::input {

using datatransfer::DataPackageOperation;
using datatransfer::DataPackageView;

namespace {

// A template so that it takes pointers to elements and to lists alike. The name should match the
// caller's parameter, since it goes into the exception.
template<class Pointer>
void CheckTarget(Pointer const& target, char const* name)
{
    if (!target)
        throw foundation::ArgumentNullException(name);
}

std::shared_ptr<DragEventArgs> Arguments(std::shared_ptr<DataPackageView> const& data, DataPackageOperation operation)
{
    auto e = std::make_shared<DragEventArgs>(data);
    // The operation is filled in before any handler runs, so if no handler changes it, the caller
    // gets back the one it passed in.
    e->AcceptedOperation(operation);
    return e;
}

} // namespace

std::shared_ptr<DragEventArgs> DragInput::DragEnter(
    std::shared_ptr<UIElement> const& element, std::shared_ptr<DataPackageView> const& data, DataPackageOperation carried)
{
    CheckTarget(element, "element");
    auto e = Arguments(data, carried);
    // Only this element's listeners are called; the method does not walk up to the parents, so a
    // caller that wants them told must call again for each.
    element->_dragEnter(element, e);
    return e;
}

std::shared_ptr<DragEventArgs> DragInput::DragOver(
    std::shared_ptr<UIElement> const& element, std::shared_ptr<DataPackageView> const& data, DataPackageOperation carried)
{
    CheckTarget(element, "element");
    auto e = Arguments(data, carried);
    element->_dragOver(element, e);
    return e;
}

std::shared_ptr<DragEventArgs> DragInput::DragLeave(
    std::shared_ptr<UIElement> const& element, std::shared_ptr<DataPackageView> const& data, DataPackageOperation carried)
{
    CheckTarget(element, "element");
    auto e = Arguments(data, carried);
    element->_dragLeave(element, e);
    return e;
}

std::shared_ptr<DragEventArgs> DragInput::Drop(
    std::shared_ptr<UIElement> const& element, std::shared_ptr<DataPackageView> const& data, DataPackageOperation accepted)
{
    CheckTarget(element, "element");
    auto e = Arguments(data, accepted);
    // Here the operation is the one already accepted, so the drop handler starts from the outcome
    // of the earlier steps as the caller reports it.
    element->_drop(element, e);
    return e;
}

std::shared_ptr<DragStartingEventArgs> DragInput::StartDrag(std::shared_ptr<UIElement> const& element)
{
    CheckTarget(element, "element");
    // The arguments start without input from the caller; what the handlers put into them reaches
    // the caller through the returned object.
    auto e = std::make_shared<DragStartingEventArgs>();
    element->_dragStarting(element, e);
    return e;
}

std::shared_ptr<controls::DragItemsStartingEventArgs> DragInput::StartDragItems(
    std::shared_ptr<controls::ListViewBase> const& list, std::vector<foundation::IInspectable> items)
{
    CheckTarget(list, "list");
    // The items are moved into the arguments, which the handlers and the caller then share.
    auto e = std::make_shared<controls::DragItemsStartingEventArgs>(std::move(items));
    list->_dragItemsStarting(list, e);
    return e;
}

std::shared_ptr<controls::DragItemsCompletedEventArgs> DragInput::CompleteDragItems(
    std::shared_ptr<controls::ListViewBase> const& list, std::vector<foundation::IInspectable> items,
    DataPackageOperation dropResult)
{
    CheckTarget(list, "list");
    // The result is fixed by the caller at this point, since the drag is over and the event
    // reports how it ended.
    auto e = std::make_shared<controls::DragItemsCompletedEventArgs>(std::move(items), dropResult);
    list->_dragItemsCompleted(list, e);
    return e;
}

} // namespace platform::xaml::input
