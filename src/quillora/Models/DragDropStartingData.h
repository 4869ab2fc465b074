#pragma once

#include <platform/datatransfer/DataPackage.h>
#include <platform/foundation/Object.h>
#include <platform/foundation/collections/IVector.h>

#include <memory>

namespace Quillora::Models {

// What a command gets when items start to be dragged out of a list: the
// package that carries them, which the command may fill, and the items.
class DragDropStartingData final : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Models.DragDropStartingData", platform::foundation::Object)

    using ItemList = platform::foundation::collections::IVector<platform::foundation::Object>;

    DragDropStartingData() = default;

    std::shared_ptr<platform::datatransfer::DataPackage> const& Data() const { return _data; }
    void Data(std::shared_ptr<platform::datatransfer::DataPackage> value) { _data = std::move(value); }
    std::shared_ptr<ItemList> const& Items() const { return _items; }
    void Items(std::shared_ptr<ItemList> value) { _items = std::move(value); }

private:
    std::shared_ptr<platform::datatransfer::DataPackage> _data;
    std::shared_ptr<ItemList> _items;
};

} // namespace Quillora::Models
