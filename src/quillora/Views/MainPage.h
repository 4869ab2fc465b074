#pragma once

#include "../ViewModels/MainViewModel.h"
#include "../ViewModels/SettingsViewModel.h"

#include <platform/foundation/Async.h>
#include <platform/xaml/DragEventArgs.h>
#include <platform/xaml/TextWrapping.h>
#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/AppBarSeparator.h>
#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/Image.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/controls/RowDefinition.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/controls/TextBox.h>
#include <platform/xaml/controls/primitives/ButtonBase.h>
#include <platform/xaml/input/ICommand.h>
#include <platform/xaml/markup/IComponentConnector.h>
#include <platform/xaml/navigation/NavigationEventArgs.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Quillora::Views {

// The editor: the document's text box, the command bar, the find bar and the
// document's title. It owns one MainViewModel for its whole life and shares
// the process's SettingsViewModel for the text box's wrapping; compiled
// bindings tie its elements to both. Everything runs on the user-interface
// thread, with a current host, dispatcher and application (the markup is
// loaded through the application's type registry).
class MainPage final : public platform::xaml::controls::Page,
                       public platform::xaml::markup::IComponentConnector,
                       public platform::xaml::markup::IComponentConnector2 {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Views.MainPage", platform::xaml::controls::Page)

    // Makes the page and loads its markup. Loading hands the page itself to
    // its bindings, so it needs the page in a std::shared_ptr already: hence
    // a factory, and a constructor only it can call.
    static std::shared_ptr<MainPage> Create();

    struct Token;
    explicit MainPage(Token const&);

    std::shared_ptr<ViewModels::MainViewModel> ViewModel() const { return _viewModel; }
    std::shared_ptr<ViewModels::SettingsViewModel> SettingViewModel() const { return _settingViewModel; }
    // Made on first read, the same command afterwards.
    std::shared_ptr<platform::xaml::input::ICommand> FindCommand();
    std::shared_ptr<platform::xaml::input::ICommand> FindBarCloseCommand();

    // Loads the markup once; later calls do nothing.
    void InitializeComponent();

    // IComponentConnector: stores the named element of that id.
    void Connect(std::int32_t connectionId, platform::foundation::IInspectable target) override;
    // IComponentConnector2: the compiled bindings for id 1 (the page), else nothing.
    std::shared_ptr<platform::xaml::markup::IComponentConnector> GetBindingConnector(
        std::int32_t connectionId, platform::foundation::IInspectable target) override;

protected:
    // A StorageFile parameter (file activation) is loaded without waiting;
    // anything else keeps the untitled document. Then the status bar is
    // coloured where the device has one.
    void OnNavigatedTo(std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> e) override;

private:
    friend struct MainPageTestAccess;

    class IMainPage_Bindings;
    class MainPage_obj1_Bindings;
    class XamlBindingSetters;

    // Appends the dropped text, then puts the caret at the end; nobody waits.
    platform::foundation::IAsyncAction txtContent_Drop(
        platform::foundation::IInspectable sender, std::shared_ptr<platform::xaml::DragEventArgs> e);
    // Every drag is offered a copy.
    void txtContent_DragOver(
        platform::foundation::IInspectable const& sender, std::shared_ptr<platform::xaml::DragEventArgs> const& e);
    void ShowHideFindBar();
    void CloseFindBar();
    // Accent background, fully opaque, white text; nobody waits. A missing or
    // wrong accent resource fails there, as an unhandled exception.
    platform::foundation::IAsyncAction SetStatusBar();

    std::shared_ptr<ViewModels::MainViewModel> const _viewModel;
    std::shared_ptr<ViewModels::SettingsViewModel> const _settingViewModel;
    std::shared_ptr<platform::xaml::input::ICommand> _findCommand;
    std::shared_ptr<platform::xaml::input::ICommand> _findBarCloseCommand;

    std::shared_ptr<platform::xaml::controls::CommandBar> cmbar;
    std::shared_ptr<platform::xaml::controls::Grid> gridFind;
    std::shared_ptr<platform::xaml::controls::TextBox> txtContent;
    std::shared_ptr<platform::xaml::controls::RowDefinition> gridFindBarReplaceRow;
    std::shared_ptr<platform::xaml::controls::Button> btnFindSettings;
    std::shared_ptr<platform::xaml::controls::Button> btnFindPrevious;
    std::shared_ptr<platform::xaml::controls::Button> btnFindNext;
    std::shared_ptr<platform::xaml::controls::Button> btnFindClose;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnNewFile;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnOpenFile;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnSaveFile;
    std::shared_ptr<platform::xaml::controls::AppBarSeparator> cbtnSeperator;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnFind;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnSaveAsFile;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnPrint;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnFontOptions;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnPlayground;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnSettings;
    std::shared_ptr<platform::xaml::controls::AppBarButton> cbtnAbout;
    std::shared_ptr<platform::xaml::controls::Image> imgAppIcon;
    std::shared_ptr<platform::xaml::controls::TextBlock> tblFileName;

    bool _contentLoaded = false;
    // Set while the markup loads (GetBindingConnector).
    std::shared_ptr<IMainPage_Bindings> Bindings;
};

// The compiled bindings' interface, kept by the page in Bindings.
class MainPage::IMainPage_Bindings {
public:
    virtual ~IMainPage_Bindings() = default;

    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void StopTracking() = 0;
    virtual void DisconnectUnloadedObject(std::int32_t connectionId) = 0;
};

// What a binding does to its target property.
class MainPage::XamlBindingSetters {
public:
    // An absent text shows the target-null text, or the empty text without one.
    // The text box shares the document's buffer: a large text is not copied.
    static void Set_Windows_UI_Xaml_Controls_TextBox_Text(std::shared_ptr<platform::xaml::controls::TextBox> const& obj,
        std::shared_ptr<std::string const> value, std::optional<std::string> const& targetNullValue);
    static void Set_Windows_UI_Xaml_Controls_TextBlock_Text(
        std::shared_ptr<platform::xaml::controls::TextBlock> const& obj, std::optional<std::string> value,
        std::optional<std::string> const& targetNullValue);
    // An absent command with a target-null text takes the command that text
    // converts to; otherwise the command is set as it is, absent included.
    static void Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(
        std::shared_ptr<platform::xaml::controls::primitives::ButtonBase> const& obj,
        std::shared_ptr<platform::xaml::input::ICommand> value, std::optional<std::string> const& targetNullValue);
    static void Set_Windows_UI_Xaml_Controls_TextBox_TextWrapping(
        std::shared_ptr<platform::xaml::controls::TextBox> const& obj, platform::xaml::TextWrapping value);
};

} // namespace Quillora::Views
