#pragma once

#include "DataPackageOperation.h"

#include "../foundation/Async.h"
#include "../foundation/Object.h"
#include "../foundation/Uri.h"
#include "../foundation/collections/IVector.h"
#include "../storage/RandomAccessStreamReference.h"
#include "../storage/StorageItem.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::datatransfer {

class DataPackageView;

// Data offered for a drop or the clipboard, one value per format id.
class DataPackage final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.DataTransfer.DataPackage", foundation::Object)

    // Stores the text under the Text format.
    void SetText(std::string value);
    // Each under its standard format (StandardDataFormats); a null object
    // removes the format.
    void SetApplicationLink(std::shared_ptr<foundation::Uri> value);
    void SetBitmap(std::shared_ptr<storage::RandomAccessStreamReference> value);
    void SetHtmlFormat(std::string value);
    void SetRtf(std::string value);
    void SetStorageItems(std::vector<std::shared_ptr<storage::IStorageItem>> value);
    void SetWebLink(std::shared_ptr<foundation::Uri> value);
    // Stores (or replaces) the value of the format; a null value removes it.
    void SetData(std::string formatId, foundation::IInspectable value);

    DataPackageOperation RequestedOperation() const;
    void RequestedOperation(DataPackageOperation value);

    // A read-only view of the data as it is now; later changes to the
    // package do not reach an existing view.
    std::shared_ptr<DataPackageView> GetView() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<std::string, foundation::IInspectable>> _data; // in the order first set
    DataPackageOperation _requestedOperation = DataPackageOperation::None;
};

// The receiving side of a data package: what formats it holds and their values.
class DataPackageView final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.DataTransfer.DataPackageView", foundation::Object)

    using Entries = std::vector<std::pair<std::string, foundation::IInspectable>>;

    explicit DataPackageView(Entries data, DataPackageOperation requestedOperation = DataPackageOperation::None);

    bool Contains(std::string const& formatId) const;
    // In the order the formats were first set.
    std::vector<std::string> AvailableFormats() const;
    DataPackageOperation RequestedOperation() const { return _requestedOperation; }

    // The text of the Text format; a view without text fails with an
    // InvalidOperationException naming the format.
    foundation::IAsyncOperation<std::string> GetTextAsync() const;
    // The values of the other standard formats; each fails the same way
    // without its format, and with an InvalidCastException when the package
    // holds something else under it.
    foundation::IAsyncOperation<std::shared_ptr<foundation::Uri>> GetApplicationLinkAsync() const;
    foundation::IAsyncOperation<std::shared_ptr<storage::RandomAccessStreamReference>> GetBitmapAsync() const;
    foundation::IAsyncOperation<std::string> GetHtmlFormatAsync() const;
    foundation::IAsyncOperation<std::string> GetRtfAsync() const;
    foundation::IAsyncOperation<std::shared_ptr<foundation::collections::IVectorView<storage::IStorageItem>>>
    GetStorageItemsAsync() const;
    foundation::IAsyncOperation<std::shared_ptr<foundation::Uri>> GetWebLinkAsync() const;
    // The value of the format; a format the view lacks fails the same way.
    foundation::IAsyncOperation<foundation::IInspectable> GetDataAsync(std::string formatId) const;

private:
    foundation::IInspectable Find(std::string const& formatId) const;
    // The value of the format, or the missing-format failure.
    foundation::IInspectable Require(std::string const& formatId) const;

    Entries const _data;
    DataPackageOperation const _requestedOperation;
};

} // namespace platform::datatransfer
