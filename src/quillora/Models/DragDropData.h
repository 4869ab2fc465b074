#pragma once

#include <platform/datatransfer/DataPackage.h>
#include <platform/datatransfer/DataPackageOperation.h>
#include <platform/foundation/Object.h>

#include <memory>

namespace Quillora::Models {

// What a drag command gets while something is dragged over an element: the
// dragged data and the operation to accept, which the command may change.
class DragDropData final : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Models.DragDropData", platform::foundation::Object)

    DragDropData() = default;

    platform::datatransfer::DataPackageOperation AcceptedOperation() const { return _acceptedOperation; }
    void AcceptedOperation(platform::datatransfer::DataPackageOperation value) { _acceptedOperation = value; }
    std::shared_ptr<platform::datatransfer::DataPackageView> const& DataView() const { return _dataView; }
    void DataView(std::shared_ptr<platform::datatransfer::DataPackageView> value) { _dataView = std::move(value); }

private:
    platform::datatransfer::DataPackageOperation _acceptedOperation = platform::datatransfer::DataPackageOperation::None;
    std::shared_ptr<platform::datatransfer::DataPackageView> _dataView;
};

} // namespace Quillora::Models
