#pragma once

#include "../ViewModels/SettingsViewModel.h"

#include <platform/xaml/ElementTheme.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/controls/primitives/ButtonBase.h>
#include <platform/xaml/controls/primitives/ToggleButton.h>
#include <platform/xaml/controls/ToggleSwitch.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/input/ICommand.h>
#include <platform/xaml/markup/IComponentConnector.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Quillora::Views {

// The settings dialog: three radio buttons for the colour theme, a switch
// for the wrapping of long lines and two buttons that close it. It holds no
// settings of its own: compiled bindings tie its controls to the process's
// SettingsViewModel, so a change reaches the editor at once. A new dialog is
// made for every showing. User-interface thread only, with a current window
// whose content is a framework element, and a current application (the
// markup and the converters are found through it).
class SettingsDialog final : public platform::xaml::controls::ContentDialog,
                             public platform::xaml::markup::IComponentConnector,
                             public platform::xaml::markup::IComponentConnector2 {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Views.SettingsDialog", platform::xaml::controls::ContentDialog)

    // Makes the dialog and loads its markup. Loading hands the dialog itself
    // to its bindings, so it must be owned by a std::shared_ptr first: hence
    // a factory, and a constructor only it can call.
    static std::shared_ptr<SettingsDialog> Create();

    struct Token;
    // Takes the shared view model and the theme of the window's content; a
    // window without framework-element content is a NullReferenceException.
    explicit SettingsDialog(Token const&);

    std::shared_ptr<ViewModels::SettingsViewModel> ViewModel() const { return _viewModel; }
    // Made on first read, the same command afterwards; it hides the dialog.
    std::shared_ptr<platform::xaml::input::ICommand> CloseDialogCommand();

    // Loads the markup once; later calls do nothing.
    void InitializeComponent();

    // IComponentConnector: the dialog has no named elements of its own.
    void Connect(std::int32_t connectionId, platform::foundation::IInspectable target) override;
    // IComponentConnector2: the compiled bindings for id 1 (the dialog), else nothing.
    std::shared_ptr<platform::xaml::markup::IComponentConnector> GetBindingConnector(
        std::int32_t connectionId, platform::foundation::IInspectable target) override;

private:
    friend struct SettingsDialogTestAccess;

    class ISettingsDialog_Bindings;
    class SettingsDialog_obj1_Bindings;
    class XamlBindingSetters;

    void CloseDialog();

    std::shared_ptr<ViewModels::SettingsViewModel> const _viewModel;
    std::shared_ptr<platform::xaml::input::ICommand> _closeDialogCommand;
    bool _contentLoaded = false;
    // Set while the markup loads (GetBindingConnector).
    std::shared_ptr<ISettingsDialog_Bindings> Bindings;
};

// The compiled bindings' interface, kept by the dialog in Bindings.
class SettingsDialog::ISettingsDialog_Bindings {
public:
    virtual ~ISettingsDialog_Bindings() = default;

    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void StopTracking() = 0;
    virtual void DisconnectUnloadedObject(std::int32_t connectionId) = 0;
};

// What a binding does to its target property.
class SettingsDialog::XamlBindingSetters {
public:
    static void Set_Windows_UI_Xaml_FrameworkElement_RequestedTheme(
        std::shared_ptr<platform::xaml::FrameworkElement> const& obj, platform::xaml::ElementTheme value);
    // An absent value with a target-null text takes the value that text converts to.
    static void Set_Windows_UI_Xaml_Controls_Primitives_ToggleButton_IsChecked(
        std::shared_ptr<platform::xaml::controls::primitives::ToggleButton> const& obj, std::optional<bool> value,
        std::optional<std::string> const& targetNullValue);
    // An absent command with a target-null text takes the command that text
    // converts to; otherwise the command is set as it is, absent included.
    static void Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(
        std::shared_ptr<platform::xaml::controls::primitives::ButtonBase> const& obj,
        std::shared_ptr<platform::xaml::input::ICommand> value, std::optional<std::string> const& targetNullValue);
    static void Set_Windows_UI_Xaml_Controls_ToggleSwitch_IsOn(
        std::shared_ptr<platform::xaml::controls::ToggleSwitch> const& obj, bool value);
};

} // namespace Quillora::Views
