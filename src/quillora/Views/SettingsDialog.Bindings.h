#pragma once

// The settings dialog's compiled bindings, written by hand: the dialog's own
// theme and the three radio buttons' states follow the view model's theme
// (one-way, the states through the "EnumToBooleanConverter" resource), the
// switch follows the wrapping (two-way through "BoolToTextWrappingConverter",
// written back at every change of IsOn once the first update is over), and
// the radio buttons' and close buttons' commands are set once.
//
// Ownership: the dialog holds the binding object; the binding object holds
// its tracker; the tracker holds the binding object and the view model only
// weakly, while the view model's handler and the switch's callback hold the
// tracker. So the shared view model never keeps a closed dialog alive, and
// drops the tracker at its first notification after the dialog has gone.

#include "SettingsDialog.h"

#include <platform/foundation/Event.h>
#include <platform/xaml/DependencyProperty.h>
#include <platform/xaml/ResourceDictionary.h>
#include <platform/xaml/TextWrapping.h>
#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/RadioButton.h>
#include <platform/xaml/data/IValueConverter.h>
#include <platform/xaml/data/PropertyChangedEventArgs.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Quillora::Views {

class SettingsDialog::SettingsDialog_obj1_Bindings final
    : public platform::xaml::markup::IComponentConnector,
      public SettingsDialog::ISettingsDialog_Bindings,
      public std::enable_shared_from_this<SettingsDialog::SettingsDialog_obj1_Bindings> {
public:
    class SettingsDialog_obj1_BindingsTracking;

    // The tracker needs a weak reference to the binding object, which exists
    // only once the object is owned: use Create.
    static std::shared_ptr<SettingsDialog_obj1_Bindings> Create();

    struct Token;
    explicit SettingsDialog_obj1_Bindings(Token const&);

    // Stores the bound elements; registers the switch's two-way listener.
    void Connect(std::int32_t connectionId, platform::foundation::IInspectable target) override;

    // Both run the first full update unless it has run since the last StopTracking.
    void Initialize() override;
    void Loading(
        std::shared_ptr<platform::xaml::FrameworkElement> const& src, platform::foundation::IInspectable const& data);
    // A full update of every binding, the commands included.
    void Update() override;
    // Unsubscribes from the view model; the next Loading or Initialize updates fully again.
    void StopTracking() override;
    // No element of the dialog can be unloaded: always an ArgumentException.
    [[noreturn]] void DisconnectUnloadedObject(std::int32_t connectionId) override;
    // Releases every listener; a present root becomes the data root (true),
    // an absent one leaves it as it was (false).
    bool SetDataRoot(platform::foundation::IInspectable newDataRoot);
    // Where the first converter lookup finds the local resources.
    void SetConverterLookupRoot(platform::foundation::IInspectable rootElement);

private:
    friend struct SettingsDialogTestAccess;

    static constexpr std::int32_t NOT_PHASED = static_cast<std::int32_t>(1u << 31);
    static constexpr std::int32_t DATA_CHANGED = 1 << 30;

    // One-way and two-way bindings follow every phase; one-time bindings
    // never follow a change notification.
    static constexpr bool IsOneWayPhase(std::int32_t phase)
    {
        return (phase & (NOT_PHASED | DATA_CHANGED | (1 << 0))) != 0;
    }
    static constexpr bool IsOneTimePhase(std::int32_t phase) { return (phase & (NOT_PHASED | (1 << 0))) != 0; }

    // The converter under the key: the dialog's resources first, then the
    // application's. A key found in neither, or an entry that is no
    // converter, fails (ArgumentException, InvalidCastException).
    platform::xaml::data::IValueConverter& LookupConverter(std::string const& key);

    void Update_(std::shared_ptr<SettingsDialog> const& obj, std::int32_t phase);
    void Update_ViewModel(std::shared_ptr<ViewModels::SettingsViewModel> const& obj, std::int32_t phase);
    void Update_ViewModel_ElementTheme(platform::xaml::ElementTheme obj, std::int32_t phase);
    void Update_ViewModel_SwitchThemeCommand(
        std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_ViewModel_TextWrapping(platform::xaml::TextWrapping obj, std::int32_t phase);
    void Update_CloseDialogCommand(std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    // The switch's write-back; it runs only once the first full update has finished.
    void UpdateTwoWay_5_IsOn();

    std::weak_ptr<SettingsDialog> dataRoot; // the dialog owns this object
    bool initialized = false;
    std::shared_ptr<platform::xaml::ResourceDictionary> localResources;
    std::weak_ptr<platform::xaml::FrameworkElement> converterLookupRoot;
    std::weak_ptr<platform::xaml::controls::ContentDialog> obj1;
    std::shared_ptr<platform::xaml::controls::RadioButton> obj2;
    std::shared_ptr<platform::xaml::controls::RadioButton> obj3;
    std::shared_ptr<platform::xaml::controls::RadioButton> obj4;
    std::shared_ptr<platform::xaml::controls::ToggleSwitch> obj5;
    std::shared_ptr<platform::xaml::controls::Button> obj6;
    std::shared_ptr<platform::xaml::controls::Button> obj7;
    std::shared_ptr<SettingsDialog_obj1_BindingsTracking> bindingsTracking;
};

// Follows the dialog's view model and refreshes the bindings below the
// property that changed. Every call comes on the user-interface thread.
class SettingsDialog::SettingsDialog_obj1_Bindings::SettingsDialog_obj1_BindingsTracking final
    : public std::enable_shared_from_this<SettingsDialog_obj1_BindingsTracking> {
public:
    SettingsDialog_obj1_BindingsTracking() = default;

    void SetBindingObject(std::weak_ptr<SettingsDialog_obj1_Bindings> bindingObject)
    {
        weakRefToBindingObj = std::move(bindingObject);
    }

    // The binding object while it lives; once it is gone, releases every
    // listener (so this tracker unsubscribes itself) and gives null.
    std::shared_ptr<SettingsDialog_obj1_Bindings> TryGetBindingObject();
    void ReleaseAllListeners();

    void PropertyChanged_ViewModel(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e);
    // Moves the subscription to obj when it is another object than the one followed.
    void UpdateChildListeners_ViewModel(std::shared_ptr<ViewModels::SettingsViewModel> const& obj);

    void RegisterTwoWayListener_5(std::shared_ptr<platform::xaml::controls::ToggleSwitch> const& sourceObject);

private:
    friend struct SettingsDialogTestAccess;

    void PropertyChanged_5(std::shared_ptr<platform::xaml::DependencyObject> const& sender,
        std::shared_ptr<platform::xaml::DependencyProperty> const& prop);

    std::weak_ptr<SettingsDialog_obj1_Bindings> weakRefToBindingObj;
    // Weak: the view model's handler holds this tracker, so a strong
    // reference back would keep both alive for ever.
    std::weak_ptr<ViewModels::SettingsViewModel> cache_ViewModel;
    platform::foundation::EventToken _viewModelToken;
};

} // namespace Quillora::Views
