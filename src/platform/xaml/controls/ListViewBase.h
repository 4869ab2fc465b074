/*
 * Models dragging items out of a list: the list control, its two drag events and their argument
 * types. The lists only store handlers and items; nothing in them raises the events, and DragInput
 * is a friend so that it can reach the private state. Both argument classes take their own vector
 * of items, separate from the list's, so a change to the list during a drag does not alter what
 * the handlers see.
 */
#pragma once

#include "Control.h"

#include "../../datatransfer/DataPackage.h"
#include "../../foundation/Event.h"
#include "../../foundation/collections/IVector.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::xaml::input {
// Declared ahead because the qualified friend declaration in ListViewBase needs the name to exist
// already.
class DragInput;
}

namespace platform::xaml::controls {

// Needed by the completed handler's signature, which names the class before its definition.
class ListViewBase;

// The start of a drag of items out of a list: the items, and the package that
// carries them (the handlers fill it or cancel the drag).
class DragItemsStartingEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.DragItemsStartingEventArgs", foundation::Object)

    explicit DragItemsStartingEventArgs(std::vector<foundation::IInspectable> items)
        : _items(std::make_shared<foundation::collections::IVector<foundation::Object>>(std::move(items)))
    {
    }

    // The pointer is const, so handlers fill this package and cannot put another in its place.
    std::shared_ptr<datatransfer::DataPackage> const& Data() const { return _data; }
    // Handlers get the collection itself, and changes they make to it are visible to whoever holds
    // these arguments.
    std::shared_ptr<foundation::collections::IVector<foundation::Object>> const& Items() const { return _items; }
    // One flag is shared by all handlers and the last write wins, so a later handler can undo an
    // earlier cancel.
    bool Cancel() const { return _cancel; }
    void Cancel(bool value) { _cancel = value; }

private:
    std::shared_ptr<datatransfer::DataPackage> const _data = std::make_shared<datatransfer::DataPackage>();
    std::shared_ptr<foundation::collections::IVector<foundation::Object>> const _items;
    bool _cancel = false;
};

// The end of a drag of items out of a list: what the drop target did.
class DragItemsCompletedEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.DragItemsCompletedEventArgs", foundation::Object)

    DragItemsCompletedEventArgs(std::vector<foundation::IInspectable> items, datatransfer::DataPackageOperation dropResult)
        : _items(std::make_shared<foundation::collections::IVectorView<foundation::Object>>(std::move(items)))
        , _dropResult(dropResult)
    {
    }

    // Fixed at construction: a handler can read the outcome but not change it.
    datatransfer::DataPackageOperation DropResult() const { return _dropResult; }
    // A read-only view, unlike the vector of the starting arguments, since the drag is already
    // over.
    std::shared_ptr<foundation::collections::IVectorView<foundation::Object>> const& Items() const { return _items; }

private:
    std::shared_ptr<foundation::collections::IVectorView<foundation::Object>> const _items;
    datatransfer::DataPackageOperation const _dropResult;
};

using DragItemsStartingEventHandler = std::function<void(
    foundation::IInspectable const& sender, std::shared_ptr<DragItemsStartingEventArgs> const& e)>;
using DragItemsCompletedEventHandler = std::function<void(
    std::shared_ptr<ListViewBase> const& sender, std::shared_ptr<DragItemsCompletedEventArgs> const& e)>;

// A list of items whose items a person may drag out (when CanDragItems).
// Only what dragging needs is modelled: the items and the two drag events.
class ListViewBase : public Control {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ListViewBase", Control)

    bool CanDragItems() const { return _canDragItems; }
    // Only stores the flag. Adding handlers or items does not depend on it.
    void CanDragItems(bool value) { _canDragItems = value; }
    // Gives direct access to the list's own vector; edits raise no event here.
    std::vector<foundation::IInspectable>& Items() { return _items; }
    std::vector<foundation::IInspectable> const& Items() const { return _items; }

    // Keep the returned token: the overload that takes a token needs it to remove this handler.
    foundation::EventToken DragItemsStarting(DragItemsStartingEventHandler handler)
    {
        return _dragItemsStarting.Add(std::move(handler));
    }
    void DragItemsStarting(foundation::EventToken token) { _dragItemsStarting.Remove(token); }
    foundation::EventToken DragItemsCompleted(DragItemsCompletedEventHandler handler)
    {
        return _dragItemsCompleted.Add(std::move(handler));
    }
    void DragItemsCompleted(foundation::EventToken token) { _dragItemsCompleted.Remove(token); }

protected:
    // Protected, so only derived lists such as ListView can be created.
    ListViewBase() = default;

private:
    // Lets the drag code use the two events below, which have no public way to be raised.
    friend class input::DragInput;

    bool _canDragItems = false;
    std::vector<foundation::IInspectable> _items;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<DragItemsStartingEventArgs> const&>
        _dragItemsStarting;
    foundation::Event<std::shared_ptr<ListViewBase> const&, std::shared_ptr<DragItemsCompletedEventArgs> const&>
        _dragItemsCompleted;
};

// The plain vertical list.
class ListView final : public ListViewBase {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ListView", ListViewBase)

    ListView() = default;
};

} // namespace platform::xaml::controls
