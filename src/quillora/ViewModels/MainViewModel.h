#pragma once

#include "NotificationBase.h"

#include "../Models/TextDataModel.h"

#include <platform/foundation/Async.h>
#include <platform/host/Host.h>
#include <platform/storage/StorageFile.h>
#include <platform/xaml/DragEventArgs.h>
#include <platform/xaml/input/ICommand.h>

#include <memory>

namespace Quillora::ViewModels {

// The state of the editor page: the current document, the document as last
// opened or saved, the file of the last Save As, and the document commands.
// It lives in a std::shared_ptr; every operation keeps it alive across its
// waits, since the page may drop it while a picker or the prompt is open.
// Everything runs on the user-interface thread, where a current host and
// dispatcher are expected (the window title goes through them).
class MainViewModel final : public NotificationBase {
public:
    PLATFORM_OBJECT_TYPE("Quillora.ViewModels.MainViewModel", NotificationBase)

    // Installs an untitled document and sets the window title to "Untitled".
    MainViewModel();

    // Each setter raises its own name on a real change: a different object,
    // even one with the same text and title.
    std::shared_ptr<Models::TextDataModel> Data() const { return _data; }
    void Data(std::shared_ptr<Models::TextDataModel> value);
    std::shared_ptr<Models::TextDataModel> PreviousData() const { return _previousData; }
    void PreviousData(std::shared_ptr<Models::TextDataModel> value);
    std::shared_ptr<platform::storage::StorageFile> File() const { return _file; }
    void File(std::shared_ptr<platform::storage::StorageFile> value);

    // Does its work only while there is no document (the constructor's call).
    void Initialize();
    // Loads the file the program was activated with; nobody waits for it. A
    // file that cannot be read keeps the current document and tells the user.
    platform::foundation::IAsyncAction InitializeByFileActivation(std::shared_ptr<platform::storage::StorageFile> file);

    // Made on first read, the same object afterwards; they can always execute.
    // Their actions start an operation that nobody waits for, so a failure
    // reaches the unhandled-exception path.
    std::shared_ptr<platform::xaml::input::ICommand> NewFileCommand();
    std::shared_ptr<platform::xaml::input::ICommand> SaveFileCommand();
    std::shared_ptr<platform::xaml::input::ICommand> SaveFileAsCommand();
    std::shared_ptr<platform::xaml::input::ICommand> LoadFileCommand();
    std::shared_ptr<platform::xaml::input::ICommand> PrintCommand();
    // The same rule. The playground command goes to the test page; the
    // settings and about commands show a new dialog each time and return at
    // once, without waiting for it to close.
    std::shared_ptr<platform::xaml::input::ICommand> PlaygroundCommand();
    std::shared_ptr<platform::xaml::input::ICommand> SettingsCommand();
    std::shared_ptr<platform::xaml::input::ICommand> AboutCommand();

    // Asks about unsaved work (unless the text is exactly empty), then starts
    // an untitled document after "Don't save" or a successful save.
    platform::foundation::IAsyncAction NewFile();
    // True when a file was picked and written. A cancelled picker and a write
    // that fails with an I/O error both report "Save failed", change nothing
    // and give false; other failures pass to the caller.
    platform::foundation::IAsyncOperation<bool> SaveFileAs();
    // Writes to File without a picker, or saves as when there is none.
    platform::foundation::IAsyncOperation<bool> SaveFile();
    // True when a document was installed. A cancelled picker gives false
    // silently; a file whose text cannot be read gives false, keeps the
    // current document and reports "Open failed".
    platform::foundation::IAsyncOperation<bool> LoadFile();
    // Appends the dropped text after two line feeds; true when the drop
    // carried text. The title stays.
    platform::foundation::IAsyncOperation<bool> DropText(std::shared_ptr<platform::xaml::DragEventArgs> e);

private:
    platform::foundation::IAsyncOperation<platform::host::ContentDialogResult> SaveBeforeClosing();
    // Through the navigation service, which refuses the page already shown.
    void GoToPlayground();
    // Each makes a new dialog and waits for it to close; the result is not used.
    platform::foundation::IAsyncAction ShowSettingsDialog();
    platform::foundation::IAsyncAction ShowAboutDialog();
    void RefreshTitlebarTitle();
    // Installs a loaded document as the current and the last-saved one.
    void InstallLoaded(std::shared_ptr<Models::TextDataModel> const& document);
    // The current document; an absent one (set from outside) is a null reference.
    Models::TextDataModel const& CurrentData() const;

    std::shared_ptr<Models::TextDataModel> _data;
    std::shared_ptr<Models::TextDataModel> _previousData;
    std::shared_ptr<platform::storage::StorageFile> _file;
    std::shared_ptr<platform::xaml::input::ICommand> _newFileCommand;
    std::shared_ptr<platform::xaml::input::ICommand> _saveFileCommand;
    std::shared_ptr<platform::xaml::input::ICommand> _saveFileAsCommand;
    std::shared_ptr<platform::xaml::input::ICommand> _loadFileCommand;
    std::shared_ptr<platform::xaml::input::ICommand> _printCommand;
    std::shared_ptr<platform::xaml::input::ICommand> _playgroundCommand;
    std::shared_ptr<platform::xaml::input::ICommand> _settingsCommand;
    std::shared_ptr<platform::xaml::input::ICommand> _aboutCommand;
};

} // namespace Quillora::ViewModels
