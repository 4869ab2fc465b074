#pragma once

#include <platform/datatransfer/DataPackageOperation.h>
#include <platform/foundation/Object.h>
#include <platform/foundation/collections/IVector.h>

#include <memory>

namespace Quillora::Models {

// What a command gets when a drag of items out of a list has ended: what the
// drop target did, and the items that were dragged.
class DragDropCompletedData final : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Models.DragDropCompletedData", platform::foundation::Object)

    using ItemList = platform::foundation::collections::IVectorView<platform::foundation::Object>;

    DragDropCompletedData() = default;

    platform::datatransfer::DataPackageOperation DropResult() const { return _dropResult; }
    void DropResult(platform::datatransfer::DataPackageOperation value) { _dropResult = value; }
    std::shared_ptr<ItemList> const& Items() const { return _items; }
    void Items(std::shared_ptr<ItemList> value) { _items = std::move(value); }

private:
    platform::datatransfer::DataPackageOperation _dropResult = platform::datatransfer::DataPackageOperation::None;
    std::shared_ptr<ItemList> _items;
};

} // namespace Quillora::Models
