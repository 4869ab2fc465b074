/*
 * Carries the about dialog's version text and close command to the elements that show them. The
 * dialog creates the binding object and gives it its root, Connect stores the elements, and the
 * first Loading or Initialize runs Update, which walks from the root down to the static setters.
 * That walk also subscribes the tracker to the view model, whose later notifications enter at
 * PropertyChanged_ViewModel and refresh only the text. Elements and root must be in place before
 * the first update, because a completed Update sets initialized, and Loading and Initialize then
 * do nothing until StopTracking.
 */
#include "AboutDialog.Bindings.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/ObjectCast.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/markup/XamlBindingHelper.h>

namespace Quillora::Views {

using platform::foundation::IInspectable;
using platform::xaml::input::ICommand;
namespace controls = platform::xaml::controls;

namespace {

using platform::foundation::As;
using platform::foundation::Required;

} // namespace

// Setters ---------------------------------------------------------------------

void AboutDialog::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBlock_Text(
    std::shared_ptr<controls::TextBlock> const& obj, std::optional<std::string> value,
    std::optional<std::string> const& targetNullValue)
{
    // Absent text takes the fallback, and an absent fallback becomes an empty string: a view model
    // without a version number clears the text block instead of leaving the old text.
    if (!value)
        value = targetNullValue.value_or(std::string());
    Required(obj)->Text(std::move(value));
}

void AboutDialog::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(
    std::shared_ptr<controls::primitives::ButtonBase> const& obj, std::shared_ptr<ICommand> value,
    std::optional<std::string> const& targetNullValue)
{
    // Only a fallback text needs converting to a command. With std::nullopt, as
    // Update_CloseDialogCommand passes, a null command goes to the button as null.
    if (!value && targetNullValue) {
        value = As<ICommand>(platform::xaml::markup::XamlBindingHelper::ConvertValue(
            ICommand::StaticType(), platform::foundation::Box(*targetNullValue)));
    }
    Required(obj)->Command(std::move(value));
}

// Binding object --------------------------------------------------------------

struct AboutDialog::AboutDialog_obj1_Bindings::Token { };

std::shared_ptr<AboutDialog::AboutDialog_obj1_Bindings> AboutDialog::AboutDialog_obj1_Bindings::Create()
{
    auto bindings = std::make_shared<AboutDialog_obj1_Bindings>(Token {});
    // SetDataRoot, StopTracking and the view model update use the tracker without a null check, so
    // it must exist before the object is handed out.
    bindings->bindingsTracking = std::make_shared<AboutDialog_obj1_BindingsTracking>(bindings);
    return bindings;
}

AboutDialog::AboutDialog_obj1_Bindings::AboutDialog_obj1_Bindings(Token const&) { }

void AboutDialog::AboutDialog_obj1_Bindings::Connect(std::int32_t connectionId, IInspectable target)
{
    // Connecting an id again replaces the stored element; the new one stays unfilled until the
    // next update that reaches it.
    switch (connectionId) {
    case 2:
        obj2 = As<controls::TextBlock>(target);
        break;
    case 3:
        obj3 = As<controls::Button>(target);
        break;
    case 4:
        obj4 = As<controls::Button>(target);
        break;
    default:
        break;
    }
}

void AboutDialog::AboutDialog_obj1_Bindings::Initialize()
{
    if (!initialized)
        Update();
}

void AboutDialog::AboutDialog_obj1_Bindings::Loading(std::shared_ptr<platform::xaml::FrameworkElement> const&, IInspectable const&)
{
    if (!initialized)
        Update();
}

void AboutDialog::AboutDialog_obj1_Bindings::Update()
{
    // The locked root is a temporary that lives until the call ends, so the dialog cannot go away
    // halfway through. The flag is set afterwards: if a setter throws on the first update, it
    // stays false and the next Loading tries again.
    Update_(dataRoot.lock(), NOT_PHASED);
    initialized = true;
}

void AboutDialog::AboutDialog_obj1_Bindings::StopTracking()
{
    bindingsTracking->ReleaseAllListeners();
    // Without this reset the next Loading would skip the update, and nothing would subscribe to
    // the view model again.
    initialized = false;
}

void AboutDialog::AboutDialog_obj1_Bindings::DisconnectUnloadedObject(std::int32_t)
{
    throw platform::foundation::ArgumentException("No unloadable elements to disconnect.");
}

bool AboutDialog::AboutDialog_obj1_Bindings::SetDataRoot(IInspectable newDataRoot)
{
    // Comes before the null check, so even a refused root ends the current subscription. The
    // initialized flag is left alone: after a first update, a new root is shown only by an
    // explicit Update or after StopTracking.
    bindingsTracking->ReleaseAllListeners();
    if (!newDataRoot)
        return false;
    dataRoot = As<AboutDialog>(newDataRoot);
    return true;
}

// Paths -----------------------------------------------------------------------

void AboutDialog::AboutDialog_obj1_Bindings::Update_(std::shared_ptr<AboutDialog> const& obj, std::int32_t phase)
{
    if (!obj)
        return;
    // NOT_PHASED (bit 31) passes both tests, so a full update sets text and command. DATA_CHANGED
    // (bit 30) passes only the one-way test, so with it the command would be neither read nor set.
    if (IsOneWayPhase(phase))
        Update_ViewModel(obj->ViewModel(), phase);
    if (IsOneTimePhase(phase))
        Update_CloseDialogCommand(obj->CloseDialogCommand(), phase);
}

void AboutDialog::AboutDialog_obj1_Bindings::Update_ViewModel(std::shared_ptr<ViewModels::AboutViewModel> const& obj, std::int32_t phase)
{
    // Subscribes before the value is read, and runs for a null view model too, which drops the
    // subscription to the previous one.
    bindingsTracking->UpdateChildListeners_ViewModel(obj);
    // No fallback: without a view model the text stays as it is.
    if (obj && IsOneWayPhase(phase))
        Update_ViewModel_VersionNumber(obj->VersionNumber(), phase);
}

void AboutDialog::AboutDialog_obj1_Bindings::Update_ViewModel_VersionNumber(std::optional<std::string> const& obj, std::int32_t phase)
{
    if (IsOneWayPhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBlock_Text(obj2, obj, std::nullopt);
}

// The command property is read once for both buttons.
void AboutDialog::AboutDialog_obj1_Bindings::Update_CloseDialogCommand(std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase)) {
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj3, obj, std::nullopt);
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj4, obj, std::nullopt);
    }
}

// Tracking --------------------------------------------------------------------

std::shared_ptr<AboutDialog::AboutDialog_obj1_Bindings> AboutDialog::AboutDialog_obj1_Bindings::AboutDialog_obj1_BindingsTracking::TryGetBindingObject()
{
    auto bindings = weakRefToBindingObj.lock();
    if (!bindings) {
        weakRefToBindingObj.reset();
        ReleaseAllListeners();
    }
    return bindings;
}

void AboutDialog::AboutDialog_obj1_Bindings::AboutDialog_obj1_BindingsTracking::ReleaseAllListeners()
{
    // The handler being removed may be the last owner of this tracker: keep
    // it until the cache is cleared.
    auto const self = shared_from_this();
    // If the view model is already gone, its handler list went with it and there is nothing to
    // remove. A second call finds the cache empty and changes nothing.
    if (auto const source = cache_ViewModel.lock())
        source->PropertyChanged(_viewModelToken);
    cache_ViewModel.reset();
    _viewModelToken = {};
}

void AboutDialog::AboutDialog_obj1_Bindings::AboutDialog_obj1_BindingsTracking::PropertyChanged_ViewModel(
    IInspectable const& sender, std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e)
{
    // Held until the handler returns, so the binding object survives the update it is asked to
    // make.
    auto const bindings = TryGetBindingObject();
    if (!bindings)
        return;
    // Absent or empty: every bound property of the source may have changed.
    auto const& name = Required(e)->PropertyName();
    // "VersionNumber", an empty name and an absent name go on to the refresh; any other name stops
    // here.
    if (name && !name->empty() && *name != "VersionNumber")
        return;
    // The text is read from the sender, not through the data root. A null sender or one of another
    // type changes nothing.
    if (auto const source = std::dynamic_pointer_cast<ViewModels::AboutViewModel>(sender))
        bindings->Update_ViewModel_VersionNumber(source->VersionNumber(), DATA_CHANGED);
}

void AboutDialog::AboutDialog_obj1_Bindings::AboutDialog_obj1_BindingsTracking::UpdateChildListeners_ViewModel(
    std::shared_ptr<ViewModels::AboutViewModel> const& obj)
{
    // Every full update comes through here; without this test each would add another handler to
    // the same view model.
    if (obj == cache_ViewModel.lock())
        return;
    // Must precede the two assignments below, since it clears both the cache and the token that a
    // later release needs to remove the handler.
    ReleaseAllListeners();
    if (obj) {
        cache_ViewModel = obj;
        _viewModelToken = obj->PropertyChanged([self = shared_from_this()](IInspectable const& sender,
                                                   std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e) {
            self->PropertyChanged_ViewModel(sender, e);
        });
    }
}

} // namespace Quillora::Views
