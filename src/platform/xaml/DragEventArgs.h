#pragma once

#include "../datatransfer/DataPackage.h"
#include "../foundation/Object.h"

#include <memory>

namespace platform::xaml {

// What a drag over or a drop onto an element carries: the data, and what the
// target answers (the operation it accepts, whether it handled the event).
class DragEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DragEventArgs", foundation::Object)

    explicit DragEventArgs(std::shared_ptr<datatransfer::DataPackageView> dataView)
        : _dataView(std::move(dataView))
    {
    }

    std::shared_ptr<datatransfer::DataPackageView> DataView() const { return _dataView; }

    datatransfer::DataPackageOperation AcceptedOperation() const { return _acceptedOperation; }
    void AcceptedOperation(datatransfer::DataPackageOperation value) { _acceptedOperation = value; }
    bool Handled() const { return _handled; }
    void Handled(bool value) { _handled = value; }

private:
    std::shared_ptr<datatransfer::DataPackageView> const _dataView;
    datatransfer::DataPackageOperation _acceptedOperation = datatransfer::DataPackageOperation::None;
    bool _handled = false;
};

} // namespace platform::xaml
