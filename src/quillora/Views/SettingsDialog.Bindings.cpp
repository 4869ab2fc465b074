/*
 * Moves values between the settings dialog's controls and its view model. Elements arrive through
 * Connect, and these and both roots must be in place before Loading or Initialize runs the first
 * Update. That update walks down the Update_ methods with a phase mask that decides which bindings
 * take part, and subscribes the tracker to the view model on the way. Later notifications enter
 * the same methods lower down with DATA_CHANGED, while a change of the switch travels the other
 * way through UpdateTwoWay_5_IsOn, gated by the initialized flag.
 */
#include "SettingsDialog.Bindings.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/ObjectCast.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/markup/XamlBindingHelper.h>

#include <string_view>

namespace Quillora::Views {

using platform::foundation::Box;
using platform::foundation::IInspectable;
using platform::foundation::TypeName;
using platform::foundation::TypeOf;
using platform::xaml::ElementTheme;
using platform::xaml::TextWrapping;
using platform::xaml::input::ICommand;
namespace controls = platform::xaml::controls;

namespace {

using platform::foundation::As;
using platform::foundation::Required;

// Both keys are resolved at run time, so a resource renamed in the markup but not here fails at
// the first lookup and not at build time.
constexpr char enumToBooleanConverter[] = "EnumToBooleanConverter";
constexpr char boolToTextWrappingConverter[] = "BoolToTextWrappingConverter";

// Absent or empty: every bound property of the source may have changed.
bool Names(std::optional<std::string> const& name, std::string_view property)
{
    // The null test has to stay first, because the other two dereference the name.
    return !name || name->empty() || *name == property;
}

// What a converter gives for a nullable boolean target: absent stays absent.
std::optional<bool> AsNullableBoolean(IInspectable const& value)
{
    if (!value)
        return std::nullopt;
    return platform::foundation::Unbox<bool>(value);
}

} // namespace

// Setters ---------------------------------------------------------------------

void SettingsDialog::XamlBindingSetters::Set_Windows_UI_Xaml_FrameworkElement_RequestedTheme(
    std::shared_ptr<platform::xaml::FrameworkElement> const& obj, ElementTheme value)
{
    Required(obj)->RequestedTheme(value);
}

void SettingsDialog::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ToggleButton_IsChecked(
    std::shared_ptr<controls::primitives::ToggleButton> const& obj, std::optional<bool> value,
    std::optional<std::string> const& targetNullValue)
{
    // Absent is not the same as false: a value of false with the text "True" stays false, and the
    // text is converted only when there is no value at all. Callers in this file pass no text, so
    // an absent state reaches IsChecked unchanged.
    if (!value && targetNullValue) {
        value = platform::foundation::Unbox<bool>(
            platform::xaml::markup::XamlBindingHelper::ConvertValue(TypeOf<bool>(), Box(*targetNullValue)));
    }
    Required(obj)->IsChecked(value);
}

void SettingsDialog::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(
    std::shared_ptr<controls::primitives::ButtonBase> const& obj, std::shared_ptr<ICommand> value,
    std::optional<std::string> const& targetNullValue)
{
    if (!value && targetNullValue) {
        value = As<ICommand>(
            platform::xaml::markup::XamlBindingHelper::ConvertValue(ICommand::StaticType(), Box(*targetNullValue)));
    }
    // A null command is assigned too, which clears whatever command the button had before.
    Required(obj)->Command(std::move(value));
}

void SettingsDialog::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_ToggleSwitch_IsOn(
    std::shared_ptr<controls::ToggleSwitch> const& obj, bool value)
{
    Required(obj)->IsOn(value);
}

// Binding object ------------------------------------------------------------

struct SettingsDialog::SettingsDialog_obj1_Bindings::Token { };

std::shared_ptr<SettingsDialog::SettingsDialog_obj1_Bindings> SettingsDialog::SettingsDialog_obj1_Bindings::Create()
{
    auto bindings = std::make_shared<SettingsDialog_obj1_Bindings>(Token {});
    // Without this link the tracker would take the binding object for gone at its first event and
    // release its subscription.
    bindings->bindingsTracking->SetBindingObject(bindings);
    return bindings;
}

SettingsDialog::SettingsDialog_obj1_Bindings::SettingsDialog_obj1_Bindings(Token const&)
    : bindingsTracking(std::make_shared<SettingsDialog_obj1_BindingsTracking>())
{
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Connect(std::int32_t connectionId, IInspectable target)
{
    switch (connectionId) {
    case 1:
        // Held weakly, unlike the other elements: the dialog owns this object, so a strong pointer
        // back would keep both alive.
        obj1 = As<controls::ContentDialog>(target);
        break;
    case 2:
        obj2 = As<controls::RadioButton>(target);
        break;
    case 3:
        obj3 = As<controls::RadioButton>(target);
        break;
    case 4:
        obj4 = As<controls::RadioButton>(target);
        break;
    case 5:
        obj5 = As<controls::ToggleSwitch>(target);
        // ReleaseAllListeners does not undo this registration; it deals with the view model alone.
        // After StopTracking the callback still arrives, and the initialized flag is what stops
        // the write-back.
        bindingsTracking->RegisterTwoWayListener_5(obj5);
        break;
    case 6:
        obj6 = As<controls::Button>(target);
        break;
    case 7:
        obj7 = As<controls::Button>(target);
        break;
    default:
        break;
    }
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Initialize()
{
    if (!initialized)
        Update();
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Loading(
    std::shared_ptr<platform::xaml::FrameworkElement> const&, IInspectable const&)
{
    if (!initialized)
        Update();
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Update()
{
    if (auto const root = dataRoot.lock())
        Update_(root, NOT_PHASED);
    // Set even when the root has expired, so Loading and Initialize do nothing more until
    // StopTracking clears it. If the update throws, the flag keeps its old value, and a failed
    // first update can therefore be tried again.
    initialized = true;
}

void SettingsDialog::SettingsDialog_obj1_Bindings::StopTracking()
{
    // The root and the elements are kept, so a later Update can subscribe and fill the controls
    // again without another Connect.
    bindingsTracking->ReleaseAllListeners();
    initialized = false;
}

void SettingsDialog::SettingsDialog_obj1_Bindings::DisconnectUnloadedObject(std::int32_t)
{
    throw platform::foundation::ArgumentException("No unloadable elements to disconnect.");
}

bool SettingsDialog::SettingsDialog_obj1_Bindings::SetDataRoot(IInspectable newDataRoot)
{
    // The old subscription goes even when the new root is absent. The initialized flag is left
    // alone, so a root given after the first update is shown by calling Update, not by Loading or
    // Initialize.
    bindingsTracking->ReleaseAllListeners();
    if (!newDataRoot)
        return false;
    dataRoot = As<SettingsDialog>(newDataRoot);
    return true;
}

void SettingsDialog::SettingsDialog_obj1_Bindings::SetConverterLookupRoot(IInspectable rootElement)
{
    converterLookupRoot = As<platform::xaml::FrameworkElement>(rootElement);
}

platform::xaml::data::IValueConverter& SettingsDialog::SettingsDialog_obj1_Bindings::LookupConverter(
    std::string const& key)
{
    // The dialog's dictionary is taken once; the weak root is not needed after.
    if (auto const root = converterLookupRoot.lock()) {
        localResources = root->Resources();
        converterLookupRoot.reset();
    }
    auto const boxedKey = Box(key);
    IInspectable entry;
    // HasKey is asked first because Lookup fails on a missing key, and the application's
    // dictionary still has to be tried. With no lookup root, localResources stays null and the
    // application's dictionary answers directly.
    if (localResources && localResources->HasKey(boxedKey))
        entry = localResources->Lookup(boxedKey);
    else
        entry = Required(platform::xaml::Application::Current())->Resources()->Lookup(boxedKey);
    auto* const converter = dynamic_cast<platform::xaml::data::IValueConverter*>(entry.get());
    if (!converter)
        throw platform::foundation::InvalidCastException(
            "The resource '" + key + "' is not a value converter.");
    // The local pointer to the entry is released on return, so the reference relies on the
    // dictionary to keep the converter alive: use it at once and do not store it.
    return *converter;
}

// Paths -----------------------------------------------------------------------

void SettingsDialog::SettingsDialog_obj1_Bindings::Update_(
    std::shared_ptr<SettingsDialog> const& obj, std::int32_t phase)
{
    if (!obj)
        return;
    Update_ViewModel(obj->ViewModel(), phase);
    // NOT_PHASED is bit 31 and passes both phase tests, so a full update sets values and commands
    // alike. DATA_CHANGED is bit 30, which is in the one-way mask but not in the one-time mask, so
    // commands are skipped under it.
    if (IsOneTimePhase(phase))
        Update_CloseDialogCommand(obj->CloseDialogCommand(), phase);
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Update_ViewModel(
    std::shared_ptr<ViewModels::SettingsViewModel> const& obj, std::int32_t phase)
{
    // Comes before the null test so that losing the view model also ends the subscription to the
    // previous one.
    bindingsTracking->UpdateChildListeners_ViewModel(obj);
    if (!obj)
        return;
    if (IsOneWayPhase(phase))
        Update_ViewModel_ElementTheme(obj->ElementTheme(), phase);
    if (IsOneTimePhase(phase))
        Update_ViewModel_SwitchThemeCommand(obj->SwitchThemeCommand(), phase);
    if (IsOneWayPhase(phase))
        Update_ViewModel_TextWrapping(obj->TextWrapping(), phase);
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Update_ViewModel_ElementTheme(ElementTheme obj, std::int32_t phase)
{
    // Tested here as well as in the caller because PropertyChanged_ViewModel calls this method
    // directly.
    if (!IsOneWayPhase(phase))
        return;
    // The dialog only while it lives: the binding object may outlast it.
    if (auto const dialog = obj1.lock())
        XamlBindingSetters::Set_Windows_UI_Xaml_FrameworkElement_RequestedTheme(dialog, obj);
    auto const boxed = Box(obj);
    // The names are the converter's parameters and must be spelt as it expects. One theme gives
    // three questions: for Dark the converter is asked about "Light", "Dark" and "Default" in
    // turn, so the button that loses its check is refreshed along with the one that gains it.
    std::pair<std::shared_ptr<controls::RadioButton>, char const*> const buttons[] {
        { obj2, "Light" }, { obj3, "Dark" }, { obj4, "Default" } };
    for (auto const& [button, name] : buttons) {
        auto const isChecked = AsNullableBoolean(
            LookupConverter(enumToBooleanConverter).Convert(boxed, { &TypeOf<bool>() }, Box(name), std::string()));
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ToggleButton_IsChecked(
            button, isChecked, std::nullopt);
    }
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Update_ViewModel_SwitchThemeCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    // Change notifications do not pass this test, so a command replaced in the view model reaches
    // the buttons only at the next full update.
    if (!IsOneTimePhase(phase))
        return;
    for (auto const& button : { obj2, obj3, obj4 })
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(button, obj, std::nullopt);
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Update_ViewModel_TextWrapping(TextWrapping obj, std::int32_t phase)
{
    if (!IsOneWayPhase(phase))
        return;
    // Convert is handed a wrapping and asked for a boolean, the opposite of what the resource's
    // name suggests. UpdateTwoWay_5_IsOn passes the same "Reverse" to ConvertBack; change both or
    // neither, so that the two directions stay inverse to each other.
    auto const isOn = LookupConverter(boolToTextWrappingConverter)
                          .Convert(Box(obj), { &TypeOf<bool>() }, Box("Reverse"), std::string());
    // IsOn has no absent state, so the result is unboxed without the null test that the radio
    // buttons get: the converter has to give a value.
    XamlBindingSetters::Set_Windows_UI_Xaml_Controls_ToggleSwitch_IsOn(obj5, platform::foundation::Unbox<bool>(isOn));
}

void SettingsDialog::SettingsDialog_obj1_Bindings::Update_CloseDialogCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (!IsOneTimePhase(phase))
        return;
    XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj6, obj, std::nullopt);
    XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj7, obj, std::nullopt);
}

// While the first update pushes the wrapping into the switch, initialized is
// still false, so that value is not written back.
void SettingsDialog::SettingsDialog_obj1_Bindings::UpdateTwoWay_5_IsOn()
{
    if (!initialized)
        return;
    // Update skips an expired root, but a write-back requires the dialog to be alive, since the
    // view model is reached through it.
    auto const root = Required(dataRoot.lock());
    auto const wrapping = LookupConverter(boolToTextWrappingConverter)
                              .ConvertBack(Box(Required(obj5)->IsOn()), { &TypeOf<TextWrapping>() }, Box("Reverse"),
                                  std::string());
    // If the view model announces this change, it comes back through PropertyChanged_ViewModel and
    // sets IsOn again, to the same state as long as the converter's two directions agree.
    Required(root->ViewModel())->TextWrapping(platform::foundation::Unbox<TextWrapping>(wrapping));
}

// Tracking --------------------------------------------------------------------

std::shared_ptr<SettingsDialog::SettingsDialog_obj1_Bindings>
SettingsDialog::SettingsDialog_obj1_Bindings::SettingsDialog_obj1_BindingsTracking::TryGetBindingObject()
{
    // The strong pointer handed out keeps the binding object alive while the caller works through
    // it, even if the dialog lets go of it meanwhile.
    auto bindings = weakRefToBindingObj.lock();
    if (!bindings) {
        weakRefToBindingObj.reset();
        ReleaseAllListeners();
    }
    return bindings;
}

void SettingsDialog::SettingsDialog_obj1_Bindings::SettingsDialog_obj1_BindingsTracking::ReleaseAllListeners()
{
    // The handler being removed may be the last owner of this tracker: keep
    // it until the cache is cleared.
    auto const self = shared_from_this();
    // PropertyChanged called with a token removes that handler; called with a function, it adds
    // one and returns the token. If the view model has already gone, its handlers went with it and
    // only the fields below need clearing.
    if (auto const source = cache_ViewModel.lock())
        source->PropertyChanged(_viewModelToken);
    // With both fields cleared, a second release finds no source to unsubscribe from, and the next
    // full update subscribes afresh even to the same view model.
    cache_ViewModel.reset();
    _viewModelToken = {};
}

void SettingsDialog::SettingsDialog_obj1_Bindings::SettingsDialog_obj1_BindingsTracking::PropertyChanged_ViewModel(
    IInspectable const& sender, std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e)
{
    auto const bindings = TryGetBindingObject();
    if (!bindings)
        return;
    // Values are read from the sender itself; a null sender or one of another type is ignored.
    auto const source = std::dynamic_pointer_cast<ViewModels::SettingsViewModel>(sender);
    if (!source)
        return;
    auto const& name = Required(e)->PropertyName();
    // Two separate tests and no else, because an absent or empty name passes both and refreshes
    // both bindings. The name "TextWrapping" passes the second alone and updates just the switch.
    if (Names(name, "ElementTheme"))
        bindings->Update_ViewModel_ElementTheme(source->ElementTheme(), DATA_CHANGED);
    if (Names(name, "TextWrapping"))
        bindings->Update_ViewModel_TextWrapping(source->TextWrapping(), DATA_CHANGED);
}

void SettingsDialog::SettingsDialog_obj1_Bindings::SettingsDialog_obj1_BindingsTracking::UpdateChildListeners_ViewModel(
    std::shared_ptr<ViewModels::SettingsViewModel> const& obj)
{
    // Each full update comes through here, usually with the view model already followed; without
    // this test it would drop and renew the subscription every time. Null against an empty or
    // expired cache also counts as equal and returns.
    if (obj == cache_ViewModel.lock())
        return;
    if (auto const old = cache_ViewModel.lock())
        old->PropertyChanged(_viewModelToken);
    cache_ViewModel.reset();
    _viewModelToken = {};
    if (obj) {
        // The token means something only to the event that issued it, so it and cache_ViewModel
        // are set together and cleared together.
        cache_ViewModel = obj;
        _viewModelToken = obj->PropertyChanged(
            [self = shared_from_this()](IInspectable const& sender,
                std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e) {
                self->PropertyChanged_ViewModel(sender, e);
            });
    }
}

// The switch holds this callback, and the dialog holds the switch; the
// callback reaches the binding object only weakly.
void SettingsDialog::SettingsDialog_obj1_Bindings::SettingsDialog_obj1_BindingsTracking::RegisterTwoWayListener_5(
    std::shared_ptr<controls::ToggleSwitch> const& sourceObject)
{
    // Watching the property reports changes made by code as well as by the user, which is why
    // UpdateTwoWay_5_IsOn has to tell the first update's own write apart.
    Required(sourceObject)
        ->RegisterPropertyChangedCallback(controls::ToggleSwitch::IsOnProperty(),
            [self = shared_from_this()](std::shared_ptr<platform::xaml::DependencyObject> const& sender,
                std::shared_ptr<platform::xaml::DependencyProperty> const& prop) {
                self->PropertyChanged_5(sender, prop);
            });
}

void SettingsDialog::SettingsDialog_obj1_Bindings::SettingsDialog_obj1_BindingsTracking::PropertyChanged_5(
    std::shared_ptr<platform::xaml::DependencyObject> const&,
    std::shared_ptr<platform::xaml::DependencyProperty> const&)
{
    // The arguments are not needed: the callback is registered for one property of one switch, and
    // the write-back reads the state from obj5.
    if (auto const bindings = TryGetBindingObject())
        bindings->UpdateTwoWay_5_IsOn();
}

} // namespace Quillora::Views
