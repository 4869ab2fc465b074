#pragma once

#include "../StorageFile.h"

#include "../../foundation/Async.h"
#include "../../foundation/Object.h"
#include "../../host/Host.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::storage::pickers {

using host::PickerLocationId;
using host::PickerViewMode;

// Asks the person (through the host) which existing file to open.
class FileOpenPicker final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.Pickers.FileOpenPicker", foundation::Object)

    PickerLocationId SuggestedStartLocation() const { return _suggestedStartLocation; }
    void SuggestedStartLocation(PickerLocationId value) { _suggestedStartLocation = value; }
    PickerViewMode ViewMode() const { return _viewMode; }
    void ViewMode(PickerViewMode value) { _viewMode = value; }
    // Extensions with their dot (".txt"), or "*" for every type.
    std::vector<std::string>& FileTypeFilter() { return _fileTypeFilter; }
    std::vector<std::string> const& FileTypeFilter() const { return _fileTypeFilter; }

    // The picked file, or null when the person cancelled. An empty filter is
    // an InvalidOperationException (nothing could be picked); a picked path
    // that names no existing file fails with FileNotFoundException.
    foundation::IAsyncOperation<std::shared_ptr<StorageFile>> PickSingleFileAsync();

private:
    PickerLocationId _suggestedStartLocation = PickerLocationId::Unspecified;
    PickerViewMode _viewMode = PickerViewMode::List;
    std::vector<std::string> _fileTypeFilter;
};

} // namespace platform::storage::pickers
