#include "MainViewModel.h"

#include "../Helpers/RelayCommand.h"
#include "../Services/FileDataService.h"
#include "../Services/NavigationService.h"
#include "../Services/NotificationService.h"
#include "../Views/AboutDialog.h"
#include "../Views/SettingsDialog.h"
#include "../Views/XamlPlayground.h"

#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/viewmanagement/ApplicationView.h>
#include <platform/xaml/controls/ContentDialog.h>

namespace Quillora::ViewModels {

using Models::TextDataModel;
using platform::foundation::Box;
using platform::foundation::IAsyncAction;
using platform::foundation::IAsyncOperation;
using platform::host::ContentDialogButton;
using platform::host::ContentDialogResult;
using platform::storage::StorageFile;
using platform::xaml::input::ICommand;
using Services::FileDataService;
using Services::NotificationService;

namespace {

constexpr char untitled[] = "Untitled";

std::shared_ptr<TextDataModel> MakeDocument(std::optional<std::string> text, std::optional<std::string> title)
{
    auto document = std::make_shared<TextDataModel>();
    document->Text(std::move(text));
    document->DocumentTitle(std::move(title));
    return document;
}

// The command holds the view model weakly (the view model holds the command),
// and its action only starts the operation: nobody waits for it, so a failure
// goes to the unhandled-exception path instead of being lost.
template<class Start>
std::shared_ptr<ICommand> StartingCommand(std::weak_ptr<MainViewModel> viewModel, Start start)
{
    return std::make_shared<Helpers::RelayCommand>([viewModel = std::move(viewModel), start] {
        if (auto const self = viewModel.lock())
            platform::foundation::FireAndForget(start(*self));
    });
}

} // namespace

MainViewModel::MainViewModel()
{
    Initialize();
}

void MainViewModel::Data(std::shared_ptr<TextDataModel> value)
{
    SetProperty(_data, value, "Data");
}

void MainViewModel::PreviousData(std::shared_ptr<TextDataModel> value)
{
    SetProperty(_previousData, value, "PreviousData");
}

void MainViewModel::File(std::shared_ptr<StorageFile> value)
{
    SetProperty(_file, value, "File");
}

void MainViewModel::Initialize()
{
    if (_data)
        return;
    Data(MakeDocument(std::nullopt, untitled));
    RefreshTitlebarTitle();
}

TextDataModel const& MainViewModel::CurrentData() const
{
    if (!_data)
        throw platform::foundation::NullReferenceException();
    return *_data;
}

void MainViewModel::RefreshTitlebarTitle()
{
    platform::viewmanagement::ApplicationView::GetForCurrentView()->Title(CurrentData().DocumentTitle().value_or(std::string()));
}

void MainViewModel::InstallLoaded(std::shared_ptr<TextDataModel> const& document)
{
    Data(document);
    PreviousData(document);
    RefreshTitlebarTitle();
}

std::shared_ptr<ICommand> MainViewModel::NewFileCommand()
{
    if (!_newFileCommand)
        _newFileCommand = StartingCommand(WeakFrom(this), [](MainViewModel& self) { return self.NewFile(); });
    return _newFileCommand;
}

std::shared_ptr<ICommand> MainViewModel::SaveFileCommand()
{
    // Both save buttons save under a picked name.
    if (!_saveFileCommand)
        _saveFileCommand = StartingCommand(WeakFrom(this), [](MainViewModel& self) { return self.SaveFileAs(); });
    return _saveFileCommand;
}

std::shared_ptr<ICommand> MainViewModel::SaveFileAsCommand()
{
    if (!_saveFileAsCommand)
        _saveFileAsCommand = StartingCommand(WeakFrom(this), [](MainViewModel& self) { return self.SaveFileAs(); });
    return _saveFileAsCommand;
}

std::shared_ptr<ICommand> MainViewModel::LoadFileCommand()
{
    if (!_loadFileCommand)
        _loadFileCommand = StartingCommand(WeakFrom(this), [](MainViewModel& self) { return self.LoadFile(); });
    return _loadFileCommand;
}

std::shared_ptr<ICommand> MainViewModel::PrintCommand()
{
    // Printing is not connected to the editor.
    if (!_printCommand)
        _printCommand = std::make_shared<Helpers::RelayCommand>([] { });
    return _printCommand;
}

std::shared_ptr<ICommand> MainViewModel::PlaygroundCommand()
{
    if (!_playgroundCommand) {
        _playgroundCommand = std::make_shared<Helpers::RelayCommand>([weak = WeakFrom(this)] {
            if (auto const self = weak.lock())
                self->GoToPlayground();
        });
    }
    return _playgroundCommand;
}

std::shared_ptr<ICommand> MainViewModel::SettingsCommand()
{
    if (!_settingsCommand)
        _settingsCommand = StartingCommand(WeakFrom(this), [](MainViewModel& self) { return self.ShowSettingsDialog(); });
    return _settingsCommand;
}

std::shared_ptr<ICommand> MainViewModel::AboutCommand()
{
    if (!_aboutCommand)
        _aboutCommand = StartingCommand(WeakFrom(this), [](MainViewModel& self) { return self.ShowAboutDialog(); });
    return _aboutCommand;
}

void MainViewModel::GoToPlayground()
{
    Services::NavigationService::Navigate<Views::XamlPlayground>();
}

// Nothing of the view model is used after the wait; the dialog's showing
// keeps the dialog alive while it is open.
IAsyncAction MainViewModel::ShowSettingsDialog()
{
    auto const dialog = Views::SettingsDialog::Create();
    IAsyncOperation<ContentDialogResult> showing = dialog->ShowAsync();
    (void)co_await showing;
}

IAsyncAction MainViewModel::ShowAboutDialog()
{
    auto const dialog = Views::AboutDialog::Create();
    IAsyncOperation<ContentDialogResult> showing = dialog->ShowAsync();
    (void)co_await showing;
}

IAsyncAction MainViewModel::NewFile()
{
    auto const self = SharedFrom(this);
    // Only the exactly empty text skips the prompt; an absent text (never
    // written back by the text box) is not empty.
    if (CurrentData().Text() == std::optional<std::string>(std::string()))
        co_return;

    ContentDialogResult const answer = co_await SaveBeforeClosing();
    if (answer == ContentDialogResult::None)
        co_return;
    if (answer == ContentDialogResult::Primary) {
        // SaveFileAs reports its own outcome.
        bool const saved = co_await SaveFileAs();
        if (!saved)
            co_return;
    }
    Data(MakeDocument(std::nullopt, untitled));
    File(nullptr);
    RefreshTitlebarTitle();
}

IAsyncOperation<ContentDialogResult> MainViewModel::SaveBeforeClosing()
{
    auto const dialog = std::make_shared<platform::xaml::controls::ContentDialog>();
    dialog->Content(Box("Would you like to save your work?"));
    dialog->Title(Box("You have unsaved work"));
    dialog->Tag(Box("&#xE11B;"));
    dialog->PrimaryButtonText("Save");
    dialog->SecondaryButtonText("Don't save");
    dialog->CloseButtonText("Cancel");
    dialog->DefaultButton(ContentDialogButton::Primary);
    ContentDialogResult const result = co_await dialog->ShowAsync();
    co_return result;
}

IAsyncOperation<bool> MainViewModel::SaveFileAs()
{
    auto const self = SharedFrom(this);
    std::shared_ptr<StorageFile> file;
    bool writeFailed = false;
    try {
        std::shared_ptr<StorageFile> picked = co_await FileDataService::SaveAs(_data);
        file = std::move(picked);
    } catch (platform::foundation::IOException const&) {
        // A failed write (full disk, read-only folder, no permission, no such
        // folder) is told to the user like a cancelled save; the atomic write
        // left the target as it was, and nothing here changes.
        writeFailed = true;
    }
    if (writeFailed || !file) {
        NotificationService::ShowNotificationSaveFailed();
        co_return false;
    }

    File(file);
    // The text as the current document holds it now, after the waits; shared,
    // not copied (a text is replaced, never changed in place).
    auto const saved = MakeDocument(std::nullopt, file->DisplayName() + file->FileType());
    saved->ShareTextOf(CurrentData());
    Data(saved);
    PreviousData(saved);
    RefreshTitlebarTitle();
    NotificationService::ShowNotificationSaveSuccessful();
    co_return true;
}

IAsyncOperation<bool> MainViewModel::SaveFile()
{
    auto const self = SharedFrom(this);
    if (!_file) {
        bool const savedAs = co_await SaveFileAs();
        co_return savedAs;
    }
    bool const saved = co_await FileDataService::Save(_data, _file);
    co_return saved;
}

IAsyncOperation<bool> MainViewModel::LoadFile()
{
    auto const self = SharedFrom(this);
    std::shared_ptr<TextDataModel> const document = co_await FileDataService::Load();
    if (!document)
        co_return false;
    // A document without text is a file that could not be read: installing it
    // would empty the editor and lose the current text.
    if (!document->Text()) {
        NotificationService::ShowNotificationOpenFailed();
        co_return false;
    }
    InstallLoaded(document);
    co_return true;
}

IAsyncAction MainViewModel::InitializeByFileActivation(std::shared_ptr<StorageFile> file)
{
    auto const self = SharedFrom(this);
    std::shared_ptr<TextDataModel> const document = co_await FileDataService::LoadWithoutPrompt(file);
    if (!document)
        co_return;
    if (!document->Text()) {
        NotificationService::ShowNotificationOpenFailed();
        co_return;
    }
    InstallLoaded(document);
}

IAsyncOperation<bool> MainViewModel::DropText(std::shared_ptr<platform::xaml::DragEventArgs> e)
{
    auto const self = SharedFrom(this);
    if (!e)
        throw platform::foundation::ArgumentNullException("e");
    auto const view = e->DataView();
    if (!view || !view->Contains(platform::datatransfer::StandardDataFormats::Text()))
        co_return false;
    std::string const dropped = co_await view->GetTextAsync();

    // The current document is read after the wait: typing during it counts.
    auto const& current = CurrentData();
    Data(MakeDocument(current.Text().value_or(std::string()) + "\n\n" + dropped, current.DocumentTitle()));
    co_return true;
}

} // namespace Quillora::ViewModels
