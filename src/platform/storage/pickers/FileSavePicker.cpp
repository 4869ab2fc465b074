#include "FileSavePicker.h"

namespace platform::storage::pickers {

using foundation::IAsyncOperation;

namespace {

IAsyncOperation<std::shared_ptr<StorageFile>> PickAsync(host::FileSavePickerRequest request)
{
    auto const extension = request.DefaultFileExtension;
    std::optional<std::string> const answer = co_await host::Host::Current().PickSaveFileAsync(std::move(request));
    if (!answer) {
        co_return std::shared_ptr<StorageFile>();
    }
    co_return std::make_shared<StorageFile>(FileSavePicker::WithDefaultExtension(*answer, extension));
}

} // namespace

IAsyncOperation<std::shared_ptr<StorageFile>> FileSavePicker::PickSaveFileAsync()
{
    host::FileSavePickerRequest request;
    request.SuggestedStartLocation = _suggestedStartLocation;
    request.FileTypeChoices = _fileTypeChoices.Choices();
    request.DefaultFileExtension = _defaultFileExtension;
    request.SuggestedFileName = _suggestedFileName.value_or(std::string());
    return PickAsync(std::move(request));
}

std::string FileSavePicker::WithDefaultExtension(std::string path, std::string const& extension)
{
    auto const suffix = extension.starts_with('.') ? extension.substr(1) : extension;
    if (suffix.empty())
        return path;
    auto const nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    std::string_view const name = std::string_view(path).substr(nameStart);
    // Nothing to extend ("" or only dots), or the name has its own type.
    auto const first = name.find_first_not_of('.');
    if (first == std::string_view::npos || StorageFile::ExtensionStart(name) != std::string_view::npos)
        return path;
    // A dotfile (".bashrc") is a whole name on this system, chosen on purpose.
    if (first > 0 && name.find('.', first) == std::string_view::npos)
        return path;
    // "notes." and "notes.." are completed, not doubled: the dots end up as one.
    while (path.ends_with('.'))
        path.pop_back();
    return path + "." + suffix;
}

} // namespace platform::storage::pickers
