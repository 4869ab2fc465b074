#pragma once

// The about dialog's compiled bindings, written by hand: the version text
// (one-way, follows the view model's notifications) and the command of the
// two close buttons (one-time).
//
// Ownership: the dialog holds the binding object; the binding object holds
// its tracker; the tracker holds the binding object and the view model only
// weakly, while the view model's handler holds the tracker. So nothing here
// keeps the dialog alive, and a view model that outlives its dialog drops the
// tracker at its first notification afterwards.

#include "AboutDialog.h"

#include <platform/foundation/Event.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/data/PropertyChangedEventArgs.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Quillora::Views {

class AboutDialog::AboutDialog_obj1_Bindings final : public platform::xaml::markup::IComponentConnector,
                                                     public AboutDialog::IAboutDialog_Bindings,
                                                     public std::enable_shared_from_this<AboutDialog::AboutDialog_obj1_Bindings> {
public:
    class AboutDialog_obj1_BindingsTracking;

    // The tracker needs a weak reference to the binding object, which exists
    // only once the object is owned: use Create.
    static std::shared_ptr<AboutDialog_obj1_Bindings> Create();

    struct Token;
    explicit AboutDialog_obj1_Bindings(Token const&);

    // Stores the bound elements of ids 2 (the version text), 3 and 4 (the
    // close buttons); other ids are ignored. A target of another element
    // type is an InvalidCastException.
    void Connect(std::int32_t connectionId, platform::foundation::IInspectable target) override;

    // Both run the first full update unless it has run since the last StopTracking.
    void Initialize() override;
    void Loading(std::shared_ptr<platform::xaml::FrameworkElement> const& src, platform::foundation::IInspectable const& data);
    // A full update of every binding, one-time ones included.
    void Update() override;
    // Unsubscribes from the view model; the next Loading or Initialize updates fully again.
    void StopTracking() override;
    // No element of the dialog can be unloaded: always an ArgumentException.
    [[noreturn]] void DisconnectUnloadedObject(std::int32_t connectionId) override;
    // Releases every listener; a present root becomes the data root (true),
    // an absent one leaves it as it was (false).
    bool SetDataRoot(platform::foundation::IInspectable newDataRoot);

private:
    friend struct AboutDialogTestAccess;

    // A full update, and a change notification; bit 0 is the markup's phase 0.
    static constexpr std::int32_t NOT_PHASED = static_cast<std::int32_t>(1u << 31);
    static constexpr std::int32_t DATA_CHANGED = 1 << 30;

    static constexpr bool IsOneWayPhase(std::int32_t phase) { return (phase & (NOT_PHASED | DATA_CHANGED | (1 << 0))) != 0; }
    static constexpr bool IsOneTimePhase(std::int32_t phase) { return (phase & (NOT_PHASED | (1 << 0))) != 0; }

    void Update_(std::shared_ptr<AboutDialog> const& obj, std::int32_t phase);
    void Update_ViewModel(std::shared_ptr<ViewModels::AboutViewModel> const& obj, std::int32_t phase);
    void Update_ViewModel_VersionNumber(std::optional<std::string> const& obj, std::int32_t phase);
    void Update_CloseDialogCommand(std::shared_ptr<platform::xaml::input::ICommand> const& obj, std::int32_t phase);

    std::weak_ptr<AboutDialog> dataRoot; // the dialog owns this object
    bool initialized = false;
    std::shared_ptr<platform::xaml::controls::TextBlock> obj2;
    std::shared_ptr<platform::xaml::controls::Button> obj3;
    std::shared_ptr<platform::xaml::controls::Button> obj4;
    std::shared_ptr<AboutDialog_obj1_BindingsTracking> bindingsTracking;
};

// Follows the dialog's view model and refreshes the version text when it
// notifies. Every call comes on the user-interface thread.
class AboutDialog::AboutDialog_obj1_Bindings::AboutDialog_obj1_BindingsTracking final
    : public std::enable_shared_from_this<AboutDialog_obj1_BindingsTracking> {
public:
    explicit AboutDialog_obj1_BindingsTracking(std::weak_ptr<AboutDialog_obj1_Bindings> bindingObject)
        : weakRefToBindingObj(std::move(bindingObject))
    {
    }

    // The binding object while it lives; once it is gone, releases every
    // listener (so this tracker unsubscribes itself) and gives null.
    std::shared_ptr<AboutDialog_obj1_Bindings> TryGetBindingObject();
    void ReleaseAllListeners();

    void PropertyChanged_ViewModel(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e);
    // Moves the subscription to obj when it is another object than the one followed.
    void UpdateChildListeners_ViewModel(std::shared_ptr<ViewModels::AboutViewModel> const& obj);

private:
    friend struct AboutDialogTestAccess;

    std::weak_ptr<AboutDialog_obj1_Bindings> weakRefToBindingObj;
    // Weak: the view model's handler holds this tracker, so a strong
    // reference back would keep both alive for ever.
    std::weak_ptr<ViewModels::AboutViewModel> cache_ViewModel;
    platform::foundation::EventToken _viewModelToken;
};

} // namespace Quillora::Views
