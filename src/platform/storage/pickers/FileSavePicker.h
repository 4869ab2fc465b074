#pragma once

#include "FileTypeChoiceList.h"

#include "../StorageFile.h"

#include "../../foundation/Async.h"
#include "../../foundation/Object.h"
#include "../../host/Host.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::storage::pickers {

using host::PickerLocationId;

// Asks the person (through the host) where to save a file.
class FileSavePicker final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.Pickers.FileSavePicker", foundation::Object)

    PickerLocationId SuggestedStartLocation() const { return _suggestedStartLocation; }
    void SuggestedStartLocation(PickerLocationId value) { _suggestedStartLocation = value; }

    FileTypeChoiceList& FileTypeChoices() { return _fileTypeChoices; }
    FileTypeChoiceList const& FileTypeChoices() const { return _fileTypeChoices; }

    // With its dot: ".txt".
    std::string DefaultFileExtension() const { return _defaultFileExtension; }
    void DefaultFileExtension(std::string value) { _defaultFileExtension = std::move(value); }

    std::optional<std::string> SuggestedFileName() const { return _suggestedFileName; }
    void SuggestedFileName(std::optional<std::string> value) { _suggestedFileName = std::move(value); }

    // The file at the path the person picked (it need not exist yet), or null
    // when they cancelled. A picked name without an extension gets the
    // default extension appended; see WithDefaultExtension. The settings are
    // copied when the call starts, so changing them later does not change
    // this showing.
    foundation::IAsyncOperation<std::shared_ptr<StorageFile>> PickSaveFileAsync();

    // The path with `extension` appended when its file name has none (a
    // dotfile such as ".bashrc" has none; a trailing dot as in "notes." is
    // completed to "notes.txt", not "notes..txt"). An empty extension, or a
    // name that has one, leaves the path as it is.
    static std::string WithDefaultExtension(std::string path, std::string const& extension);

private:
    PickerLocationId _suggestedStartLocation = PickerLocationId::Unspecified;
    FileTypeChoiceList _fileTypeChoices;
    std::string _defaultFileExtension;
    std::optional<std::string> _suggestedFileName;
};

} // namespace platform::storage::pickers
