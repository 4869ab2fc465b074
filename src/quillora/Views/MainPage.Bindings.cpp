/*
 * Moves values between the editor page's view models and its controls. Connect stores the controls
 * first, since the setters need them; SetDataRoot names the page, and Initialize or Loading then
 * starts a full update that walks from the page down each property path, subscribing to the two
 * view models on the way. A later notification enters through the tracker and re-runs just the
 * part of the walk below the changed property. Edits go the other way, from a control's listener
 * through the tracker to an UpdateTwoWay method, which acts only while the initialized flag is
 * set.
 */
#include "MainPage.Bindings.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/markup/XamlBindingHelper.h>

namespace Quillora::Views {

using platform::foundation::IInspectable;
using platform::xaml::input::ICommand;
namespace controls = platform::xaml::controls;

namespace {

// Shown as the title when the page, its view model or the document is absent; a document that
// merely lacks a title shows an empty text instead.
std::string const untitled = "Untitled";

// Absent, empty or exactly the name: every bound property of a source may
// have changed.
bool Names(std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e, std::string_view property)
{
    // The presence test must come first, because the later tests dereference the name. For the
    // property "Data", an absent name, "" and "Data" match, while "data" or "DataText" does not.
    auto const& name = detail::Required(e)->PropertyName();
    return !name || name->empty() || *name == property;
}

} // namespace

// Setters ---------------------------------------------------------------------

void MainPage::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBox_Text(
    std::shared_ptr<controls::TextBox> const& obj, std::shared_ptr<std::string const> value,
    std::optional<std::string> const& targetNullValue)
{
    // Only a null buffer is replaced, by a newly allocated one. A present buffer, even one holding
    // no characters, goes on as the same shared object, so a long text is not copied here.
    if (!value)
        value = std::make_shared<std::string const>(targetNullValue.value_or(std::string()));
    detail::Required(obj)->TextBuffer(std::move(value));
}

// Absent and empty are different cases: with a target-null text of "none", an absent value shows
// "none", but a present "" stays "".
void MainPage::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBlock_Text(
    std::shared_ptr<controls::TextBlock> const& obj, std::optional<std::string> value,
    std::optional<std::string> const& targetNullValue)
{
    if (!value)
        value = targetNullValue.value_or(std::string());
    detail::Required(obj)->Text(std::move(value));
}

// The binding updates below pass std::nullopt as the target-null text, so for them an absent
// command reaches the button as absent and replaces whatever command it had.
void MainPage::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(
    std::shared_ptr<controls::primitives::ButtonBase> const& obj, std::shared_ptr<ICommand> value,
    std::optional<std::string> const& targetNullValue)
{
    if (!value && targetNullValue) {
        // The converter works on inspectable objects, so the text is boxed on the way in and the
        // result cast back to a command on the way out.
        value = detail::As<ICommand>(platform::xaml::markup::XamlBindingHelper::ConvertValue(
            ICommand::StaticType(), platform::foundation::Box(*targetNullValue)));
    }
    detail::Required(obj)->Command(std::move(value));
}

// The wrapping is a plain value with no absent state, so this setter needs no target-null text.
void MainPage::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBox_TextWrapping(
    std::shared_ptr<controls::TextBox> const& obj, platform::xaml::TextWrapping value)
{
    detail::Required(obj)->TextWrapping(value);
}

// Binding object ------------------------------------------------------------

struct MainPage::MainPage_obj1_Bindings::Token { };

std::shared_ptr<MainPage::MainPage_obj1_Bindings> MainPage::MainPage_obj1_Bindings::Create()
{
    // std::make_shared needs a public constructor; Token keeps that constructor from being used
    // elsewhere, as the type is only declared in the header and defined here.
    auto bindings = std::make_shared<MainPage_obj1_Bindings>(Token {});
    // Must happen before any listener can fire: a tracker whose weak reference is still empty
    // takes the binding object for gone and releases its subscriptions.
    bindings->bindingsTracking->SetBindingObject(bindings);
    return bindings;
}

// The tracker exists from construction on and is not replaced here, which is why the other methods
// use it without a null check.
MainPage::MainPage_obj1_Bindings::MainPage_obj1_Bindings(Token const&)
    : bindingsTracking(std::make_shared<MainPage_obj1_BindingsTracking>())
{
}

// Call it once for each bound element and before the first update. Ids 4 and 22 also get a
// listener here, and since no token is kept for it, a second call with the same id would add a
// second listener.
void MainPage::MainPage_obj1_Bindings::Connect(std::int32_t connectionId, IInspectable target)
{
    switch (connectionId) {
    case 4:
        obj4 = detail::As<controls::TextBox>(target);
        bindingsTracking->RegisterTwoWayListener_4(obj4);
        break;
    case 9:
        obj9 = detail::As<controls::Button>(target);
        break;
    case 10:
        obj10 = detail::As<controls::AppBarButton>(target);
        break;
    case 11:
        obj11 = detail::As<controls::AppBarButton>(target);
        break;
    case 12:
        obj12 = detail::As<controls::AppBarButton>(target);
        break;
    case 14:
        obj14 = detail::As<controls::AppBarButton>(target);
        break;
    case 15:
        obj15 = detail::As<controls::AppBarButton>(target);
        break;
    case 16:
        obj16 = detail::As<controls::AppBarButton>(target);
        break;
    case 18:
        obj18 = detail::As<controls::AppBarButton>(target);
        break;
    case 19:
        obj19 = detail::As<controls::AppBarButton>(target);
        break;
    case 20:
        obj20 = detail::As<controls::AppBarButton>(target);
        break;
    case 22:
        obj22 = detail::As<controls::TextBlock>(target);
        bindingsTracking->RegisterTwoWayListener_22(obj22);
        break;
    // Ids without a binding are passed over silently.
    default:
        break;
    }
}

void MainPage::MainPage_obj1_Bindings::Initialize()
{
    if (!initialized)
        Update();
}

// Neither argument is used: the values come from the data root, not from the element being loaded.
void MainPage::MainPage_obj1_Bindings::Loading(
    std::shared_ptr<platform::xaml::FrameworkElement> const&, IInspectable const&)
{
    if (!initialized)
        Update();
}

void MainPage::MainPage_obj1_Bindings::Update()
{
    // The locked pointer lives until the call returns, so the page can't be destroyed halfway
    // through the update.
    Update_(dataRoot.lock(), NOT_PHASED);
    // Set last on purpose. The first update changes the title text, which can fire the listener of
    // id 22; while the flag is false, that write-back returns at once and a shown "Untitled" is
    // not stored in the document. If the update throws the first time, the flag stays false and
    // the next Initialize or Loading tries again.
    initialized = true;
}

// The listeners on the two elements stay registered; clearing the flag is what silences their
// write-backs until the next full update.
void MainPage::MainPage_obj1_Bindings::StopTracking()
{
    bindingsTracking->ReleaseAllListeners();
    initialized = false;
}

void MainPage::MainPage_obj1_Bindings::DisconnectUnloadedObject(std::int32_t)
{
    throw platform::foundation::ArgumentException("No unloadable elements to disconnect.");
}

// The old subscriptions go before the new root is examined, so a null root also leaves the
// bindings unsubscribed. Nothing is shown here; that is left to the update methods.
bool MainPage::MainPage_obj1_Bindings::SetDataRoot(IInspectable newDataRoot)
{
    bindingsTracking->ReleaseAllListeners();
    if (!newDataRoot)
        return false;
    dataRoot = detail::As<MainPage>(newDataRoot);
    return true;
}

// Paths -----------------------------------------------------------------------

void MainPage::MainPage_obj1_Bindings::Update_(std::shared_ptr<MainPage> const& obj, std::int32_t phase)
{
    // The weak root gives null when it was not set or the page is gone. Only the title has a
    // fallback, so the other controls are left untouched.
    if (!obj) {
        UpdateFallback_ViewModel(phase);
        return;
    }
    // NOT_PHASED (bit 31) passes both this test and the one-time test below, and so does phase 1
    // (bit 0). DATA_CHANGED (bit 30) passes only this one, and phase 2 (bit 1) passes neither.
    if (IsOneWayPhase(phase)) {
        Update_SettingViewModel(obj->SettingViewModel(), phase);
        Update_ViewModel(obj->ViewModel(), phase);
    }
    if (IsOneTimePhase(phase)) {
        Update_FindBarCloseCommand(obj->FindBarCloseCommand(), phase);
        Update_FindCommand(obj->FindCommand(), phase);
    }
}

void MainPage::MainPage_obj1_Bindings::Update_SettingViewModel(
    std::shared_ptr<ViewModels::SettingsViewModel> const& obj, std::int32_t phase)
{
    // Runs for a null object too, because that is how the subscription to the previous settings
    // view model is dropped.
    bindingsTracking->UpdateChildListeners_SettingViewModel(obj);
    // No fallback: without a settings view model the wrapping stays as it is.
    if (obj && IsOneWayPhase(phase))
        Update_SettingViewModel_TextWrapping(obj->TextWrapping(), phase);
}

void MainPage::MainPage_obj1_Bindings::Update_SettingViewModel_TextWrapping(
    platform::xaml::TextWrapping obj, std::int32_t phase)
{
    if (IsOneWayPhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBox_TextWrapping(obj4, obj);
}

void MainPage::MainPage_obj1_Bindings::Update_ViewModel(
    std::shared_ptr<ViewModels::MainViewModel> const& obj, std::int32_t phase)
{
    // Subscribes before the properties are read, and unsubscribes from the former view model when
    // there is no new one.
    bindingsTracking->UpdateChildListeners_ViewModel(obj);
    // Without a view model the buttons keep the commands they have; only the title changes.
    if (!obj) {
        UpdateFallback_ViewModel_Data(phase);
        return;
    }
    if (IsOneWayPhase(phase))
        Update_ViewModel_Data(obj->Data(), phase);
    if (IsOneTimePhase(phase)) {
        // Each property read once; the two save buttons share the one command.
        Update_ViewModel_NewFileCommand(obj->NewFileCommand(), phase);
        Update_ViewModel_LoadFileCommand(obj->LoadFileCommand(), phase);
        Update_ViewModel_SaveFileAsCommand(obj->SaveFileAsCommand(), phase);
        Update_ViewModel_PrintCommand(obj->PrintCommand(), phase);
        Update_ViewModel_PlaygroundCommand(obj->PlaygroundCommand(), phase);
        Update_ViewModel_SettingsCommand(obj->SettingsCommand(), phase);
        Update_ViewModel_AboutCommand(obj->AboutCommand(), phase);
    }
}

// No listener is attached to the document, so a change made inside it appears only at the next
// "Data" notification or full update.
void MainPage::MainPage_obj1_Bindings::Update_ViewModel_Data(
    std::shared_ptr<Models::TextDataModel> const& obj, std::int32_t phase)
{
    if (!IsOneWayPhase(phase))
        return;
    if (!obj) {
        // The text box keeps its text: its binding has no fallback.
        UpdateFallback_ViewModel_Data_DocumentTitle(phase);
        return;
    }
    // The document's text reaches the text box as the one shared buffer.
    Update_ViewModel_Data_Text(obj->TextBuffer(), phase);
    Update_ViewModel_Data_DocumentTitle(obj->DocumentTitle(), phase);
}

// A null buffer empties the text box, unlike an absent document, which leaves its text alone.
void MainPage::MainPage_obj1_Bindings::Update_ViewModel_Data_Text(
    std::shared_ptr<std::string const> const& obj, std::int32_t phase)
{
    if (IsOneWayPhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBox_Text(obj4, obj, std::nullopt);
}

// An absent title is shown as the empty text, not as "Untitled": the fallback is for a path that
// breaks off before the title, and here the document was found.
void MainPage::MainPage_obj1_Bindings::Update_ViewModel_Data_DocumentTitle(
    std::optional<std::string> const& obj, std::int32_t phase)
{
    if (IsOneWayPhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBlock_Text(obj22, obj, std::nullopt);
}

// This command and the find command belong to the page itself, so they are set even when the page
// has no view model.
void MainPage::MainPage_obj1_Bindings::Update_FindBarCloseCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj9, obj, std::nullopt);
}

void MainPage::MainPage_obj1_Bindings::Update_FindCommand(std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj14, obj, std::nullopt);
}

void MainPage::MainPage_obj1_Bindings::Update_ViewModel_NewFileCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj10, obj, std::nullopt);
}

void MainPage::MainPage_obj1_Bindings::Update_ViewModel_LoadFileCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj11, obj, std::nullopt);
}

void MainPage::MainPage_obj1_Bindings::Update_ViewModel_SaveFileAsCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase)) {
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj12, obj, std::nullopt);
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj15, obj, std::nullopt);
    }
}

void MainPage::MainPage_obj1_Bindings::Update_ViewModel_PrintCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj16, obj, std::nullopt);
}

void MainPage::MainPage_obj1_Bindings::Update_ViewModel_PlaygroundCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj18, obj, std::nullopt);
}

void MainPage::MainPage_obj1_Bindings::Update_ViewModel_SettingsCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj19, obj, std::nullopt);
}

void MainPage::MainPage_obj1_Bindings::Update_ViewModel_AboutCommand(
    std::shared_ptr<ICommand> const& obj, std::int32_t phase)
{
    if (IsOneTimePhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_Primitives_ButtonBase_Command(obj20, obj, std::nullopt);
}

// The fallbacks follow the same path as the updates, each level passing on to the next, so a break
// at any depth ends at the title.
void MainPage::MainPage_obj1_Bindings::UpdateFallback_ViewModel(std::int32_t phase)
{
    UpdateFallback_ViewModel_Data(phase);
}

void MainPage::MainPage_obj1_Bindings::UpdateFallback_ViewModel_Data(std::int32_t phase)
{
    UpdateFallback_ViewModel_Data_DocumentTitle(phase);
}

void MainPage::MainPage_obj1_Bindings::UpdateFallback_ViewModel_Data_DocumentTitle(std::int32_t phase)
{
    if (IsOneWayPhase(phase))
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBlock_Text(obj22, untitled, std::nullopt);
}

// The document is changed in place and raises nothing; the page's view model
// and its document exist whenever a write-back can run.
void MainPage::MainPage_obj1_Bindings::UpdateTwoWay_4_Text()
{
    // Before the first full update the box does not yet hold the document's text, and writing it
    // back then would overwrite the document.
    if (!initialized)
        return;
    auto const root = detail::Required(dataRoot.lock());
    // The path is walked afresh at each write-back instead of being remembered, so the text goes
    // to the document the view model holds now.
    detail::Required(detail::Required(root->ViewModel())->Data())->Text(detail::Required(obj4)->Text());
}

// The listener watches the property, whoever sets it, so this also runs when an update from the
// view model changes the shown title. It ends there, as storing the title raises no notification.
void MainPage::MainPage_obj1_Bindings::UpdateTwoWay_22_Text()
{
    if (!initialized)
        return;
    auto const root = detail::Required(dataRoot.lock());
    detail::Required(detail::Required(root->ViewModel())->Data())->DocumentTitle(detail::Required(obj22)->Text());
}

// Tracking --------------------------------------------------------------------

std::shared_ptr<MainPage::MainPage_obj1_Bindings>
MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::TryGetBindingObject()
{
    // The strong pointer handed back keeps the binding object alive while the calling handler uses
    // it.
    auto bindings = weakRefToBindingObj.lock();
    if (!bindings) {
        weakRefToBindingObj.reset();
        ReleaseAllListeners();
    }
    return bindings;
}

// Covers the two view model subscriptions only, not the listeners on the elements. Calling it
// again is harmless: the caches are then empty and both branches are skipped.
void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::ReleaseAllListeners()
{
    // The handler being removed may be the last owner of this tracker: keep
    // it until the caches are cleared.
    auto const self = shared_from_this();
    // A source that no longer exists needs no unsubscribing, so an expired cache is simply cleared
    // along with its token.
    if (auto const source = cache_SettingViewModel.lock())
        source->PropertyChanged(_settingViewModelToken);
    cache_SettingViewModel.reset();
    _settingViewModelToken = {};
    if (auto const source = cache_ViewModel.lock())
        source->PropertyChanged(_viewModelToken);
    cache_ViewModel.reset();
    _viewModelToken = {};
}

void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::PropertyChanged_SettingViewModel(
    IInspectable const& sender, std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e)
{
    auto const bindings = TryGetBindingObject();
    if (!bindings)
        return;
    // The change phase refreshes the wrapping alone, without another walk from the page.
    if (Names(e, "TextWrapping")) {
        auto const source = detail::Required(detail::As<ViewModels::SettingsViewModel>(sender));
        bindings->Update_SettingViewModel_TextWrapping(source->TextWrapping(), DATA_CHANGED);
    }
}

void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::PropertyChanged_ViewModel(
    IInspectable const& sender, std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e)
{
    auto const bindings = TryGetBindingObject();
    if (!bindings)
        return;
    // Only "Data" is followed here. An empty property name, meaning that everything may have
    // changed, therefore refreshes the text and the title but not the commands, which are
    // one-time.
    if (Names(e, "Data")) {
        auto const source = detail::Required(detail::As<ViewModels::MainViewModel>(sender));
        bindings->Update_ViewModel_Data(source->Data(), DATA_CHANGED);
    }
}

void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::UpdateChildListeners_SettingViewModel(
    std::shared_ptr<ViewModels::SettingsViewModel> const& obj)
{
    // Keeps repeated updates from subscribing twice to the same object. Two nulls are equal as
    // well: with no new object and an expired cache there is nothing to do.
    if (obj == cache_SettingViewModel.lock())
        return;
    // The old handler must be removed before the token is overwritten, since the token is what
    // identifies it to its source.
    if (auto const old = cache_SettingViewModel.lock())
        old->PropertyChanged(_settingViewModelToken);
    cache_SettingViewModel.reset();
    _settingViewModelToken = {};
    if (obj) {
        cache_SettingViewModel = obj;
        // The handler owns the tracker strongly, so the tracker can still answer, and unsubscribe
        // itself, after the binding object has gone.
        _settingViewModelToken
            = obj->PropertyChanged([self = shared_from_this()](IInspectable const& sender,
                                       std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e) {
                  self->PropertyChanged_SettingViewModel(sender, e);
              });
    }
}

// Works like its settings counterpart but with its own cache and token, so replacing one source
// leaves the subscription to the other in place.
void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::UpdateChildListeners_ViewModel(
    std::shared_ptr<ViewModels::MainViewModel> const& obj)
{
    if (obj == cache_ViewModel.lock())
        return;
    if (auto const old = cache_ViewModel.lock())
        old->PropertyChanged(_viewModelToken);
    cache_ViewModel.reset();
    _viewModelToken = {};
    if (obj) {
        cache_ViewModel = obj;
        _viewModelToken
            = obj->PropertyChanged([self = shared_from_this()](IInspectable const& sender,
                                       std::shared_ptr<platform::xaml::data::PropertyChangedEventArgs> const& e) {
                  self->PropertyChanged_ViewModel(sender, e);
              });
    }
}

// The element holds these listeners, and the page holds the element; the
// listeners reach the binding object only weakly.
void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::RegisterTwoWayListener_4(
    std::shared_ptr<controls::TextBox> const& sourceObject)
{
    detail::Required(sourceObject)
        ->LostFocus([self = shared_from_this()](IInspectable const& sender,
                        std::shared_ptr<platform::xaml::RoutedEventArgs> const& e) { self->LostFocus_4(sender, e); });
}

void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::RegisterTwoWayListener_22(
    std::shared_ptr<controls::TextBlock> const& sourceObject)
{
    detail::Required(sourceObject)
        ->RegisterPropertyChangedCallback(controls::TextBlock::TextProperty(),
            [self = shared_from_this()](std::shared_ptr<platform::xaml::DependencyObject> const& sender,
                std::shared_ptr<platform::xaml::DependencyProperty> const& prop) {
                self->PropertyChanged_22(sender, prop);
            });
}

// Text typed into the box reaches the document only at this point; until focus moves away, the
// document still holds the earlier text.
void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::LostFocus_4(
    IInspectable const&, std::shared_ptr<platform::xaml::RoutedEventArgs> const&)
{
    if (auto const bindings = TryGetBindingObject())
        bindings->UpdateTwoWay_4_Text();
}

void MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking::PropertyChanged_22(
    std::shared_ptr<platform::xaml::DependencyObject> const&,
    std::shared_ptr<platform::xaml::DependencyProperty> const&)
{
    if (auto const bindings = TryGetBindingObject())
        bindings->UpdateTwoWay_22_Text();
}

} // namespace Quillora::Views
