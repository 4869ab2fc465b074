#pragma once

#include "../Models/TextDataModel.h"

#include <platform/foundation/Async.h>
#include <platform/storage/StorageFile.h>

#include <memory>

namespace Quillora::Services {

// The one place where the program reads and writes text files. It shows the
// pickers and nothing else: success and failure are for the caller to report.
// Every operation starts and continues on the user-interface thread.
class FileDataService {
public:
    FileDataService() = delete;

    // Asks for a file with the save picker and writes the document's text to
    // it (UTF-8, atomically). Null when the picker was cancelled; nothing is
    // written then. A failing write is not caught: it is the operation's
    // failure (an I/O error), and the target keeps its previous content.
    static platform::foundation::IAsyncOperation<std::shared_ptr<platform::storage::StorageFile>> SaveAs(
        std::shared_ptr<Models::TextDataModel> data);

    // Writes the document's text to a file the caller holds. False when there
    // is no file or anything failed; every failure is swallowed.
    static platform::foundation::IAsyncOperation<bool> Save(
        std::shared_ptr<Models::TextDataModel> data, std::shared_ptr<platform::storage::StorageFile> file);

    // Asks for a file with the open picker and reads it into a new document.
    // Null when the picker was cancelled. Reading failures are swallowed and
    // the document comes back as far as it was built: without text and title
    // when the text itself could not be read.
    static platform::foundation::IAsyncOperation<std::shared_ptr<Models::TextDataModel>> Load();

    // As Load, for a file the caller holds, without a picker; null without a file.
    static platform::foundation::IAsyncOperation<std::shared_ptr<Models::TextDataModel>> LoadWithoutPrompt(
        std::shared_ptr<platform::storage::StorageFile> file);
};

} // namespace Quillora::Services
