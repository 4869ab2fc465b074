#pragma once

#include "../ViewModels/AboutViewModel.h"

#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/controls/primitives/ButtonBase.h>
#include <platform/xaml/input/ICommand.h>
#include <platform/xaml/markup/IComponentConnector.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Quillora::Views {

// The about dialog: the version of the installed package and two buttons
// that close it, tied to its view model by compiled bindings. Made anew for
// every showing, on the user-interface thread, while the window's content is
// a framework element.
class AboutDialog final : public platform::xaml::controls::ContentDialog,
                          public platform::xaml::markup::IComponentConnector,
                          public platform::xaml::markup::IComponentConnector2 {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Views.AboutDialog", platform::xaml::controls::ContentDialog)

    // Makes the dialog with a fresh view model, in the theme of the window's
    // content, then loads its markup (which hands the dialog to its bindings,
    // so it must be in a std::shared_ptr already: hence a factory). Window
    // content that is not a framework element is a NullReferenceException; a
    // package or markup that cannot be read fails here too.
    static std::shared_ptr<AboutDialog> Create();

    struct Token;
    explicit AboutDialog(Token const&);

    std::shared_ptr<ViewModels::AboutViewModel> const& ViewModel() const { return _viewModel; }
    // Made on first read, the same command afterwards; it hides the dialog.
    std::shared_ptr<platform::xaml::input::ICommand> CloseDialogCommand();

    // Loads the markup once; later calls do nothing.
    void InitializeComponent();

    // Only marks the content as loaded: the bound elements go to the bindings.
    void Connect(std::int32_t connectionId, platform::foundation::IInspectable target) override;
    // The compiled bindings for id 1 (the dialog), else nothing.
    std::shared_ptr<platform::xaml::markup::IComponentConnector> GetBindingConnector(
        std::int32_t connectionId, platform::foundation::IInspectable target) override;

private:
    friend struct AboutDialogTestAccess;

    class IAboutDialog_Bindings;
    class AboutDialog_obj1_Bindings;
    class XamlBindingSetters;

    // Ends the pending showing; nothing while the dialog is not shown.
    void CloseDialog();

    std::shared_ptr<ViewModels::AboutViewModel> const _viewModel;
    std::shared_ptr<platform::xaml::input::ICommand> _closeDialogCommand;
    bool _contentLoaded = false;
    // Set while the markup loads (GetBindingConnector).
    std::shared_ptr<IAboutDialog_Bindings> Bindings;
};

// The compiled bindings' interface, kept by the dialog in Bindings.
class AboutDialog::IAboutDialog_Bindings {
public:
    virtual ~IAboutDialog_Bindings() = default;

    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void StopTracking() = 0;
    virtual void DisconnectUnloadedObject(std::int32_t connectionId) = 0;
};

// What a binding does to its target property.
class AboutDialog::XamlBindingSetters {
public:
    // An absent text shows the target-null text, or the empty text without one.
    static void Set_Windows_UI_Xaml_Controls_TextBlock_Text(std::shared_ptr<platform::xaml::controls::TextBlock> const& obj,
        std::optional<std::string> value, std::optional<std::string> const& targetNullValue);
    // An absent command with a target-null text takes the command that text
    // converts to; otherwise the command is set as it is, absent included.
    static void Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(
        std::shared_ptr<platform::xaml::controls::primitives::ButtonBase> const& obj,
        std::shared_ptr<platform::xaml::input::ICommand> value, std::optional<std::string> const& targetNullValue);
};

} // namespace Quillora::Views
