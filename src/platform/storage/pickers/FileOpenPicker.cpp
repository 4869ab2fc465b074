/*
 * Shows the host's open-file dialog with the picker's settings and turns the path it answers into
 * a StorageFile. PickSingleFileAsync copies the fields into a request; the PickAsync coroutine
 * checks that request, waits for the host and then looks the file up.
 */
#include "FileOpenPicker.h"

#include "../../foundation/Exceptions.h"

namespace platform::storage::pickers {

using foundation::IAsyncOperation;

namespace {

IAsyncOperation<std::shared_ptr<StorageFile>> PickAsync(host::FileOpenPickerRequest request)
{
    if (request.FileTypeFilter.empty())
        throw foundation::InvalidOperationException("The file open picker has no file types to show: its FileTypeFilter is empty.");
    std::optional<std::string> const answer = co_await host::Host::Current().PickSingleFileAsync(std::move(request));
    if (!answer) {
        co_return std::shared_ptr<StorageFile>();
    }
    // The host names what it saw; the file may have gone since.
    std::shared_ptr<StorageFile> file = co_await StorageFile::GetFileFromPathAsync(*answer);
    co_return file;
}

} // namespace

IAsyncOperation<std::shared_ptr<StorageFile>> FileOpenPicker::PickSingleFileAsync()
{
    // The coroutine takes this copy by value, so later changes to the picker do not reach a dialog
    // already showing.
    host::FileOpenPickerRequest request;
    request.SuggestedStartLocation = _suggestedStartLocation;
    request.ViewMode = _viewMode;
    request.FileTypeFilter = _fileTypeFilter;
    return PickAsync(std::move(request));
}

} // namespace platform::storage::pickers
