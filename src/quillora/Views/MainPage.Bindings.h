#pragma once

// The editor page's compiled bindings, written by hand: the text box's text
// (two-way, written back when it loses focus) and wrapping (one-way), the
// title text (two-way, written back at every change of the shown text) and
// the commands of the command bar and the find bar (one-time).
//
// Ownership: the page holds the binding object; the binding object holds its
// tracker; the tracker holds the binding object only weakly and its sources
// only weakly, while each source's handler holds the tracker. So the page is
// never kept alive by its sources, and a long-lived source (the shared
// settings view model) drops the tracker at the first notification after the
// page has gone.

#include "MainPage.h"

#include <platform/foundation/Event.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/ObjectCast.h>
#include <platform/xaml/DependencyProperty.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/RoutedEventArgs.h>
#include <platform/xaml/data/PropertyChangedEventArgs.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Quillora::Views {

namespace detail {

using platform::foundation::As;
using platform::foundation::Required;

} // namespace detail

class MainPage::MainPage_obj1_Bindings final : public platform::xaml::markup::IComponentConnector,
                                               public MainPage::IMainPage_Bindings,
                                               public std::enable_shared_from_this<MainPage::MainPage_obj1_Bindings> {
public:
    class MainPage_obj1_BindingsTracking;

    // The tracker needs a weak reference to the binding object, which exists
    // only once the object is owned: use Create.
    static std::shared_ptr<MainPage_obj1_Bindings> Create();

    struct Token;
    explicit MainPage_obj1_Bindings(Token const&);

    // Stores the bound elements; registers the two-way listeners of ids 4 and 22.
    void Connect(std::int32_t connectionId, platform::foundation::IInspectable target) override;

    // Both run the first full update unless it has run since the last StopTracking.
    void Initialize() override;
    void Loading(
        std::shared_ptr<platform::xaml::FrameworkElement> const& src, platform::foundation::IInspectable const& data);
    // A full update of every binding, one-time ones included.
    void Update() override;
    // Unsubscribes from every source; the next Loading or Initialize updates fully again.
    void StopTracking() override;
    // No element of the page can be unloaded: always an ArgumentException.
    [[noreturn]] void DisconnectUnloadedObject(std::int32_t connectionId) override;
    // Releases every listener; a present root becomes the data root (true),
    // an absent one leaves it as it was (false).
    bool SetDataRoot(platform::foundation::IInspectable newDataRoot);

private:
    friend struct MainPageTestAccess;

    // A full update, the markup's phase 0 (bit 0), a change notification.
    static constexpr std::int32_t NOT_PHASED = static_cast<std::int32_t>(1u << 31);
    static constexpr std::int32_t DATA_CHANGED = 1 << 30;

    // One-way and two-way bindings follow every phase; one-time bindings
    // never follow a change notification.
    static constexpr bool IsOneWayPhase(std::int32_t phase)
    {
        return (phase & (NOT_PHASED | DATA_CHANGED | (1 << 0))) != 0;
    }
    static constexpr bool IsOneTimePhase(std::int32_t phase) { return (phase & (NOT_PHASED | (1 << 0))) != 0; }

    void Update_(std::shared_ptr<MainPage> const& obj, std::int32_t phase);
    void Update_SettingViewModel(std::shared_ptr<ViewModels::SettingsViewModel> const& obj, std::int32_t phase);
    void Update_SettingViewModel_TextWrapping(platform::xaml::TextWrapping obj, std::int32_t phase);
    void Update_ViewModel(std::shared_ptr<ViewModels::MainViewModel> const& obj, std::int32_t phase);
    void Update_ViewModel_Data(std::shared_ptr<Models::TextDataModel> const& obj, std::int32_t phase);
    void Update_ViewModel_Data_Text(std::shared_ptr<std::string const> const& obj, std::int32_t phase);
    void Update_ViewModel_Data_DocumentTitle(std::optional<std::string> const& obj, std::int32_t phase);
    void Update_FindBarCloseCommand(std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_FindCommand(std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_ViewModel_NewFileCommand(
        std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_ViewModel_LoadFileCommand(
        std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_ViewModel_SaveFileAsCommand(
        std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_ViewModel_PrintCommand(std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_ViewModel_PlaygroundCommand(
        std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_ViewModel_SettingsCommand(
        std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    void Update_ViewModel_AboutCommand(std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);
    // The title's fallback ("Untitled") where its path breaks off.
    void UpdateFallback_ViewModel(std::int32_t phase);
    void UpdateFallback_ViewModel_Data(std::int32_t phase);
    void UpdateFallback_ViewModel_Data_DocumentTitle(std::int32_t phase);
    // Write-backs; they run only once the first full update has finished.
    void UpdateTwoWay_4_Text();
    void UpdateTwoWay_22_Text();

    std::weak_ptr<MainPage> dataRoot; // the page owns this object
    bool initialized = false;
    std::shared_ptr<platform::xaml::controls::TextBox> obj4;
    std::shared_ptr<platform::xaml::controls::Button> obj9;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj10;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj11;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj12;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj14;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj15;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj16;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj18;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj19;
    std::shared_ptr<platform::xaml::controls::AppBarButton> obj20;
    std::shared_ptr<platform::xaml::controls::TextBlock> obj22;
    std::shared_ptr<MainPage_obj1_BindingsTracking> bindingsTracking;
};

// Follows the observed sources: subscribes to the page's view model and to
// the settings view model, and refreshes the bindings below the property
// that changed. Every call comes on the user-interface thread.
class MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking final
    : public std::enable_shared_from_this<MainPage_obj1_BindingsTracking> {
public:
    MainPage_obj1_BindingsTracking() = default;

    void SetBindingObject(std::weak_ptr<MainPage_obj1_Bindings> bindingObject)
    {
        weakRefToBindingObj = std::move(bindingObject);
    }

    // The binding object while it lives; once it is gone, releases every
    // listener (so this tracker unsubscribes itself) and gives null.
    std::shared_ptr<MainPage_obj1_Bindings> TryGetBindingObject();
    void ReleaseAllListeners();

    void PropertyChanged_SettingViewModel(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e);
    void PropertyChanged_ViewModel(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e);
    // Moves the subscription to obj when it is another object than the one followed.
    void UpdateChildListeners_SettingViewModel(std::shared_ptr<ViewModels::SettingsViewModel> const& obj);
    void UpdateChildListeners_ViewModel(std::shared_ptr<ViewModels::MainViewModel> const& obj);

    void RegisterTwoWayListener_4(std::shared_ptr<platform::xaml::controls::TextBox> const& sourceObject);
    void RegisterTwoWayListener_22(std::shared_ptr<platform::xaml::controls::TextBlock> const& sourceObject);

private:
    friend struct MainPageTestAccess;

    void LostFocus_4(
        platform::foundation::IInspectable const& sender, std::shared_ptr<platform::xaml::RoutedEventArgs> const& e);
    void PropertyChanged_22(std::shared_ptr<platform::xaml::DependencyObject> const& sender,
        std::shared_ptr<platform::xaml::DependencyProperty> const& prop);

    std::weak_ptr<MainPage_obj1_Bindings> weakRefToBindingObj;
    // Weak: the source's handler holds this tracker, so a strong reference
    // back would keep both alive for ever.
    std::weak_ptr<ViewModels::SettingsViewModel> cache_SettingViewModel;
    platform::foundation::EventToken _settingViewModelToken;
    std::weak_ptr<ViewModels::MainViewModel> cache_ViewModel;
    platform::foundation::EventToken _viewModelToken;
};

} // namespace Quillora::Views
