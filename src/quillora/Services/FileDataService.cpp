#include "FileDataService.h"

#include <platform/storage/CachedFileManager.h>
#include <platform/storage/FileIO.h>
#include <platform/storage/accesscache/StorageApplicationPermissions.h>
#include <platform/storage/pickers/FileOpenPicker.h>
#include <platform/storage/pickers/FileSavePicker.h>

namespace Quillora::Services {

using Models::TextDataModel;
using platform::foundation::IAsyncOperation;
using platform::storage::CachedFileManager;
using platform::storage::FileIO;
using platform::storage::FileUpdateStatus;
using platform::storage::StorageFile;
using platform::storage::accesscache::StorageApplicationPermissions;
using platform::storage::pickers::FileOpenPicker;
using platform::storage::pickers::FileSavePicker;
using platform::storage::pickers::PickerLocationId;
using platform::storage::pickers::PickerViewMode;

namespace {

// Reads the file into a new document. Any failure ends the reading where it
// happens and is dropped: a text that cannot be read leaves text and title
// absent, and only a completely read file is remembered.
IAsyncOperation<std::shared_ptr<TextDataModel>> ReadDocument(std::shared_ptr<StorageFile> file)
{
    auto const document = std::make_shared<TextDataModel>();
    try {
        std::string text = co_await FileIO::ReadTextAsync(file);
        document->Text(std::move(text));
        document->DocumentTitle(file->DisplayName() + file->FileType());
        StorageApplicationPermissions::FutureAccessList()->Add(file);
    } catch (...) {
        // Deliberately silent: the caller tells an unreadable file by its absent text.
    }
    co_return document;
}

} // namespace

IAsyncOperation<std::shared_ptr<StorageFile>> FileDataService::SaveAs(std::shared_ptr<TextDataModel> data)
{
    if (!data)
        throw platform::foundation::ArgumentNullException("data");

    auto const picker = std::make_shared<FileSavePicker>();
    picker->SuggestedStartLocation(PickerLocationId::DocumentsLibrary);
    picker->FileTypeChoices().Insert("Text Documents", { ".txt" });
    picker->DefaultFileExtension(".txt");
    // Only the empty title becomes "Untitled"; an absent one reaches the picker as an empty name.
    auto const& title = data->DocumentTitle();
    picker->SuggestedFileName(title && title->empty() ? std::optional<std::string>("Untitled") : title);

    std::shared_ptr<StorageFile> const file = co_await picker->PickSaveFileAsync();
    if (!file)
        co_return nullptr;

    CachedFileManager::DeferUpdates(file);
    // The text is read after the picker closed: what the document holds now is written.
    co_await FileIO::WriteTextAsync(file, data->Text().value_or(std::string()));
    StorageApplicationPermissions::FutureAccessList()->Add(file);
    // Local files always complete; the status is not examined either way.
    FileUpdateStatus const status = co_await CachedFileManager::CompleteUpdatesAsync(file);
    static_cast<void>(status);
    co_return file;
}

IAsyncOperation<bool> FileDataService::Save(std::shared_ptr<TextDataModel> data, std::shared_ptr<StorageFile> file)
{
    bool result = false;
    if (!file)
        co_return false;
    try {
        if (!data)
            throw platform::foundation::NullReferenceException();
        CachedFileManager::DeferUpdates(file);
        co_await FileIO::WriteTextAsync(file, data->Text().value_or(std::string()));
        FileUpdateStatus const status = co_await CachedFileManager::CompleteUpdatesAsync(file);
        static_cast<void>(status);
        result = true;
    } catch (...) {
        // Every failure, of any kind, is a false result without a message.
    }
    co_return result;
}

IAsyncOperation<std::shared_ptr<TextDataModel>> FileDataService::Load()
{
    auto const picker = std::make_shared<FileOpenPicker>();
    picker->SuggestedStartLocation(PickerLocationId::DocumentsLibrary);
    picker->ViewMode(PickerViewMode::List);
    picker->FileTypeFilter().push_back("*");

    std::shared_ptr<StorageFile> const file = co_await picker->PickSingleFileAsync();
    if (!file)
        co_return nullptr;
    std::shared_ptr<TextDataModel> document = co_await ReadDocument(file);
    co_return document;
}

IAsyncOperation<std::shared_ptr<TextDataModel>> FileDataService::LoadWithoutPrompt(std::shared_ptr<StorageFile> file)
{
    if (!file)
        co_return nullptr;
    std::shared_ptr<TextDataModel> document = co_await ReadDocument(file);
    co_return document;
}

} // namespace Quillora::Services
