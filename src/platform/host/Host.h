#pragma once

#include "../foundation/Async.h"
#include "../foundation/Dispatcher.h"
#include "../foundation/Object.h"
#include "../foundation/PropertyValue.h"
#include "../foundation/Size.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::host {

// The platform's value sets that travel in host requests. The picker and
// dialog classes use these same enumerations.
enum class PickerLocationId {
    DocumentsLibrary = 0,
    ComputerFolder = 1,
    Desktop = 2,
    Downloads = 3,
    HomeGroup = 4,
    MusicLibrary = 5,
    PicturesLibrary = 6,
    VideosLibrary = 7,
    Objects3D = 8,
    Unspecified = 9,
};
PLATFORM_ENUM_TYPE(PickerLocationId, "Windows.Storage.Pickers.PickerLocationId")

enum class PickerViewMode { List = 0, Thumbnail = 1 };
PLATFORM_ENUM_TYPE(PickerViewMode, "Windows.Storage.Pickers.PickerViewMode")

enum class ContentDialogResult { None = 0, Primary = 1, Secondary = 2 };
PLATFORM_ENUM_TYPE(ContentDialogResult, "Windows.UI.Xaml.Controls.ContentDialogResult")

enum class ContentDialogButton { None = 0, Primary = 1, Secondary = 2, Close = 3 };
PLATFORM_ENUM_TYPE(ContentDialogButton, "Windows.UI.Xaml.Controls.ContentDialogButton")

// One entry of a save picker's type list: a label and its extensions (".txt").
struct FileTypeChoice {
    std::string Name;
    std::vector<std::string> Extensions;
    bool operator==(FileTypeChoice const&) const = default;
};

// The settings a save picker had when it was shown. The choices keep the
// order in which they were added.
struct FileSavePickerRequest {
    PickerLocationId SuggestedStartLocation = PickerLocationId::Unspecified;
    std::vector<FileTypeChoice> FileTypeChoices;
    std::string DefaultFileExtension;
    std::string SuggestedFileName;
};

struct FileOpenPickerRequest {
    PickerLocationId SuggestedStartLocation = PickerLocationId::Unspecified;
    PickerViewMode ViewMode = PickerViewMode::List;
    std::vector<std::string> FileTypeFilter; // "*" is every type
};

// A content dialog to show. An empty button text means no such button.
struct ContentDialogRequest {
    std::uint64_t Id = 0; // names this showing for HideContentDialog; see Host::NewDialogId
    std::string Title;
    std::string Content;
    std::string PrimaryButtonText;
    std::string SecondaryButtonText;
    std::string CloseButtonText;
    ContentDialogButton DefaultButton = ContentDialogButton::None;
    // The dialog object, for a backend that renders its element tree; may be absent.
    foundation::IInspectable Dialog;
};

struct ToastRequest {
    std::string Title;
    std::string Content;
    std::string Xml; // the whole toast document, for a backend that renders more than the texts
    bool MirroringAllowed = true; // may also show on the person's other devices
    bool operator==(ToastRequest const&) const = default;
};

// What a host has shown, as HeadlessHost records it.
struct SavePickerRecord {
    FileSavePickerRequest Request;
    std::optional<std::string> Answer; // absent: cancelled
};

struct OpenPickerRecord {
    FileOpenPickerRequest Request;
    std::optional<std::string> Answer; // absent: cancelled
};

struct ContentDialogRecord {
    ContentDialogRequest Request;
    std::optional<ContentDialogResult> Result; // absent while the dialog is open
    bool Hidden = false; // closed by HideContentDialog rather than by a button
    bool IsOpen() const { return !Result; }
};

// How much of the screen a view asks for when it is shown beside another.
enum class ViewSizePreference { Default = 0, UseLess = 1, UseHalf = 2, UseMore = 3, UseMinimum = 4, UseNone = 5, Custom = 6 };
PLATFORM_ENUM_TYPE(ViewSizePreference, "Windows.UI.ViewManagement.ViewSizePreference")

// How a view is shown: as an ordinary window, or small and always on top.
enum class ApplicationViewMode { Default = 0, CompactOverlay = 1 };
PLATFORM_ENUM_TYPE(ApplicationViewMode, "Windows.UI.ViewManagement.ApplicationViewMode")

// A request to show a secondary view's window (ApplicationViewSwitcher):
// standalone beside the anchor view, or in a view mode.
struct ViewShowRequest {
    enum class Kind { Standalone, ViewMode };
    std::int32_t ViewId = 0;
    Kind How = Kind::Standalone;
    ViewSizePreference SizePreference = ViewSizePreference::Default;
    std::int32_t AnchorViewId = 0; // Standalone only
    ViewSizePreference AnchorSizePreference = ViewSizePreference::Default; // Standalone only
    ApplicationViewMode ViewMode = ApplicationViewMode::Default; // ViewMode only
    bool operator==(ViewShowRequest const&) const = default;
};

enum class StatusBarAction { Show, Hide };

struct StatusBarRecord {
    StatusBarAction Action = StatusBarAction::Show;
    std::string Text; // the text shown; empty for a hide
    // The current dispatcher's clock at the call (the epoch without one), so a
    // test can check how long the text stayed.
    foundation::Dispatcher::Clock::time_point At {};
};

// Everything the platform must ask a person or the desktop goes through the
// host: the desktop backend shows real dialogs, HeadlessHost answers from a
// script. Calls come from the user-interface thread. The operations complete
// on that thread once the person has answered (never inside the call itself
// on a real desktop, so callers must not rely on either).
class Host {
public:
    Host() = default;
    Host(Host const&) = delete;
    Host& operator=(Host const&) = delete;
    virtual ~Host() = default;

    // The path of the file to save, or absent when the person cancelled.
    virtual foundation::IAsyncOperation<std::optional<std::string>> PickSaveFileAsync(FileSavePickerRequest request) = 0;
    // The path of an existing file to open, or absent when cancelled.
    virtual foundation::IAsyncOperation<std::optional<std::string>> PickSingleFileAsync(FileOpenPickerRequest request) = 0;

    // Completes when the dialog closes: with the button pressed, or None when
    // it was closed otherwise (the close button, Escape, HideContentDialog).
    virtual foundation::IAsyncOperation<ContentDialogResult> ShowContentDialogAsync(ContentDialogRequest request) = 0;
    // Closes the dialog of that showing; its operation completes with None.
    // A showing that has already closed is left alone.
    virtual void HideContentDialog(std::uint64_t dialogId) = 0;

    virtual void ShowToast(ToastRequest toast) = 0;

    // Whether the device has a phone-style status bar.
    virtual bool HasStatusBar() const = 0;
    // Shows the status bar's progress indicator with the text (again).
    virtual void ShowStatusBarProgress(std::string text) = 0;
    virtual void HideStatusBarProgress() = 0;

    virtual void SetWindowTitle(std::string title) = 0;

    // Shows the window (xaml::Window::Activate); the desktop realises it.
    virtual void ActivateWindow(std::shared_ptr<foundation::Object> window) = 0;

    // Secondary views (CoreApplication::CreateNewView) have windows of their
    // own, named by the view's id. Window::Activate of such a view comes here
    // instead of ActivateWindow, its ApplicationView title instead of
    // SetWindowTitle. When the person closes such a window, the host calls
    // ApplicationView::CloseView with its id. A host without windows of its
    // own ignores them and shows nothing (ShowViewAsync yields false).
    virtual void ActivateViewWindow(std::int32_t viewId, std::shared_ptr<foundation::Object> window)
    {
        (void)viewId;
        (void)window;
    }
    virtual void SetViewTitle(std::int32_t viewId, std::string title)
    {
        (void)viewId;
        (void)title;
    }
    // Yields whether the view was shown.
    virtual foundation::IAsyncOperation<bool> ShowViewAsync(ViewShowRequest request)
    {
        (void)request;
        return foundation::FromResult(false);
    }

    // The smallest size the window may be given
    // (ApplicationView::SetPreferredMinSize). A host without a window of its
    // own ignores it.
    virtual void SetWindowMinSize(foundation::Size minSize) { (void)minSize; }

    // Runs the user-interface thread's loop until the application ends
    // (xaml::Application::Start). The default returns at once: whoever owns
    // the dispatcher pumps it, as a test does with a headless one.
    virtual void RunMessageLoop() { }

    // A fresh id for ContentDialogRequest::Id, unique in the process.
    static std::uint64_t NewDialogId();

    // The host of the process. Current() without one set is an
    // InvalidOperationException. Replace it only while nothing uses it.
    static Host& Current();
    static std::shared_ptr<Host> CurrentShared();
    static void SetCurrent(std::shared_ptr<Host> host);

    // Makes a host current for the scope's lifetime, then restores the one before.
    class CurrentScope {
    public:
        explicit CurrentScope(std::shared_ptr<Host> host);
        CurrentScope(CurrentScope const&) = delete;
        CurrentScope& operator=(CurrentScope const&) = delete;
        ~CurrentScope();

    private:
        std::shared_ptr<Host> _previous;
    };
};

} // namespace platform::host
