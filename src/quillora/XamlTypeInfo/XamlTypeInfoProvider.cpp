/*
 * Answers lookups of XAML types and members, making each object from fixed tables on first request
 * and caching it. A type lookup takes the type lock, searches a cache, turns the name or Type
 * pointer into a table index, builds the object from the row at that index and stores it under
 * both keys. Building a type looks its base up by name, so the base chain is cached before the
 * type itself. Members are found by long name, and making one first makes its owner type. The rows
 * point at static functions that create instances and read or write properties.
 */
#include "XamlTypeInfoProvider.h"

#include "XamlMember.h"
#include "XamlSystemBaseType.h"
#include "XamlUserType.h"

#include "../Helpers/BoolToTextWrappingConverter.h"
#include "../Helpers/EnumToBooleanConverter.h"
#include "../Helpers/Observable.h"
#include "../ViewModels/AboutViewModel.h"
#include "../ViewModels/MainViewModel.h"
#include "../ViewModels/NotificationBase.h"
#include "../ViewModels/SettingsViewModel.h"
#include "../Views/AboutDialog.h"
#include "../Views/MainPage.h"
#include "../Views/SettingsDialog.h"
#include "../Views/WhatsNewDialog.h"
#include "../Views/XamlPlayground.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/controls/ContentControl.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/controls/UserControl.h>
#include <platform/xaml/input/ICommand.h>

#include <string_view>

namespace Quillora::XamlTypeInfo {

namespace foundation = platform::foundation;
namespace markup = platform::xaml::markup;
using foundation::IInspectable;

namespace {

// Recovers the concrete class behind an accessor's untyped instance. The returned shared_ptr
// shares ownership, so the object stays alive while the accessor uses it.
template<class T>
std::shared_ptr<T> Cast(IInspectable const& instance)
{
    // Tested before the cast because dynamic_pointer_cast gives null both for no instance and for
    // a wrong class, and the message below calls GetType on the instance.
    if (!instance)
        throw foundation::NullReferenceException();
    auto typed = std::dynamic_pointer_cast<T>(instance);
    if (!typed)
        throw foundation::InvalidCastException("Unable to cast an object of type '" + instance->GetType().FullName()
            + "' to type '" + T::StaticType().FullName() + "'.");
    return typed;
}

// Adds under a key that must be new; a key already present is an
// ArgumentException and the map keeps its entry.
template<class Map, class Key, class Value>
void AddNew(Map& map, Key const& key, Value const& value, std::string const& keyText)
{
    // The key's text is a separate argument because the by-type cache is keyed by a pointer, which
    // would say nothing in the message.
    if (!map.try_emplace(key, value).second)
        throw foundation::ArgumentException("An item with the same key has already been added. Key: " + keyText);
}

// System rows become a plain XamlSystemBaseType holding just a name and a type. User rows become a
// XamlUserType with base, factory, members and flags. The split is not program against platform:
// ICommand and System.Type are User rows too.
enum class Kind { System, User };

// What the markup loader reads from text as a type ("System.Type") is the
// platform's type value.
foundation::Type const& TypeOfTypes()
{
    return foundation::TypeOf<foundation::TypeName>();
}

} // namespace

// Fills both tables at once, in the same order. The position is the type index, and it must also
// match the row order in CreateXamlType: index 13 is EnumToBooleanConverter in all three places,
// and its factory carries the number as Activate_13. Inserting an entry in the middle shifts every
// index after it, so all three lists have to change together.
void XamlTypeInfoProvider::InitTypeTables()
{
    // These strings are the exact lookup keys. They must also match the base type names in
    // CreateXamlType and the owner and property type names in CreateXamlMember, since those are
    // resolved through this table.
    _typeNameTable = {
        "Quillora.Views.AboutDialog",
        "Windows.UI.Xaml.Controls.ContentDialog",
        "Windows.UI.Xaml.Controls.ContentControl",
        "Quillora.ViewModels.AboutViewModel",
        "Quillora.Helpers.Observable",
        "Object",
        "System.Windows.Input.ICommand",
        "Quillora.Views.MainPage",
        "Windows.UI.Xaml.Controls.Page",
        "Windows.UI.Xaml.Controls.UserControl",
        "Quillora.ViewModels.MainViewModel",
        "Quillora.ViewModels.NotificationBase",
        "Quillora.ViewModels.SettingsViewModel",
        "Quillora.Helpers.EnumToBooleanConverter",
        "System.Type",
        "Quillora.Helpers.BoolToTextWrappingConverter",
        "Quillora.Views.SettingsDialog",
        "Quillora.Views.WhatsNewDialog",
        "Quillora.Views.XamlPlayground",
    };
    // Holds addresses, not copies, and LookupTypeIndexByType compares addresses. This works as
    // long as each StaticType returns a reference to one lasting object.
    _typeTable = {
        &Views::AboutDialog::StaticType(),
        &platform::xaml::controls::ContentDialog::StaticType(),
        &platform::xaml::controls::ContentControl::StaticType(),
        &ViewModels::AboutViewModel::StaticType(),
        &Helpers::Observable::StaticType(),
        &foundation::Object::StaticType(),
        &platform::xaml::input::ICommand::StaticType(),
        &Views::MainPage::StaticType(),
        &platform::xaml::controls::Page::StaticType(),
        &platform::xaml::controls::UserControl::StaticType(),
        &ViewModels::MainViewModel::StaticType(),
        &ViewModels::NotificationBase::StaticType(),
        &ViewModels::SettingsViewModel::StaticType(),
        &Helpers::EnumToBooleanConverter::StaticType(),
        &TypeOfTypes(),
        &Helpers::BoolToTextWrappingConverter::StaticType(),
        &Views::SettingsDialog::StaticType(),
        &Views::WhatsNewDialog::StaticType(),
        &Views::XamlPlayground::StaticType(),
    };
}

// Called with the type lock held, which also covers the table building on the first lookup. Gives
// -1 for an unknown name, which the callers turn into a null result.
int XamlTypeInfoProvider::LookupTypeIndexByName(std::string const& typeName)
{
    if (_typeNameTable.empty())
        InitTypeTables();
    // The loop bound is TypeCount and not the table's size, so the table must hold at least
    // TypeCount entries; the constant has to change along with the lists.
    for (int i = 0; i < TypeCount; ++i) {
        if (_typeNameTable[static_cast<std::size_t>(i)] == typeName)
            return i;
    }
    return -1;
}

// The by-type twin of LookupTypeIndexByName. Whichever lookup comes first builds both tables, so
// an index from one is valid for the other.
int XamlTypeInfoProvider::LookupTypeIndexByType(foundation::Type const* type)
{
    if (_typeTable.empty())
        InitTypeTables();
    for (int i = 0; i < TypeCount; ++i) {
        if (_typeTable[static_cast<std::size_t>(i)] == type)
            return i;
    }
    return -1;
}

// Under the type lock: a type made once is found again by its name and by its type.
void XamlTypeInfoProvider::CacheXamlType(std::shared_ptr<markup::IXamlType> const& xamlType)
{
    // The name under which a type is cached comes from the object itself, so a type first asked
    // for by pointer is later found by name without being made again. Both keys must be new, which
    // holds because the callers search the cache under the same lock before creating.
    auto const fullName = xamlType->FullName();
    AddNew(_xamlTypeCacheByName, fullName, xamlType, fullName);
    AddNew(_xamlTypeCacheByType, xamlType->UnderlyingType().Value, xamlType, fullName);
}

std::shared_ptr<markup::IXamlType> XamlTypeInfoProvider::GetXamlTypeByType(foundation::Type const* type)
{
    // Held from the cache search to the insertion, so two threads asking for the same new type
    // cannot both make it.
    std::lock_guard lock(_xamlTypeCacheLock);
    if (!type)
        throw foundation::ArgumentNullException("type");
    if (auto const cached = _xamlTypeCacheByType.find(type); cached != _xamlTypeCacheByType.end())
        return cached->second;
    std::shared_ptr<markup::IXamlType> xamlType;
    // An unknown type leaves the result null and is not cached, so asking for it again repeats the
    // table scan. For MainPage the index is 7, and creating it caches Page at index 8 on the way.
    if (auto const typeIndex = LookupTypeIndexByType(type); typeIndex != -1)
        xamlType = CreateXamlType(typeIndex);
    if (xamlType)
        CacheXamlType(xamlType);
    return xamlType;
}

std::shared_ptr<markup::IXamlType> XamlTypeInfoProvider::GetXamlTypeByName(std::string const& typeName)
{
    // XamlUserType passes its item and key type names here as they are, so an empty name simply
    // yields null there.
    if (typeName.empty())
        return nullptr;
    // Re-entered on the same thread when CreateXamlType asks for a base type, which is why the
    // mutex is recursive; a plain one would deadlock there.
    std::lock_guard lock(_xamlTypeCacheLock);
    if (auto const cached = _xamlTypeCacheByName.find(typeName); cached != _xamlTypeCacheByName.end())
        return cached->second;
    std::shared_ptr<markup::IXamlType> xamlType;
    if (auto const typeIndex = LookupTypeIndexByName(typeName); typeIndex != -1)
        xamlType = CreateXamlType(typeIndex);
    if (xamlType)
        CacheXamlType(xamlType);
    return xamlType;
}

// Uses the same search, create and insert pattern as the type lookups, but under the member lock,
// which is not recursive. CreateXamlMember runs while it is held and therefore must not call back
// into this method.
std::shared_ptr<markup::IXamlMember> XamlTypeInfoProvider::GetMemberByLongName(std::string const& longMemberName)
{
    if (longMemberName.empty())
        return nullptr;
    std::lock_guard lock(_xamlMembersLock);
    if (auto const cached = _xamlMembers.find(longMemberName); cached != _xamlMembers.end())
        return cached->second;
    auto xamlMember = CreateXamlMember(longMemberName);
    // An unknown name is not cached, so the cache holds at most one entry for each row of the
    // member table.
    if (xamlMember)
        AddNew(_xamlMembers, longMemberName, xamlMember, longMemberName);
    return xamlMember;
}

// Builds the object for one table row without caching it; the caller does that, under the type
// lock it already holds.
std::shared_ptr<markup::IXamlType> XamlTypeInfoProvider::CreateXamlType(int typeIndex)
{
    // The empty check covers a call made before any lookup has built the tables, when even an
    // index in range would read past the end of the vectors.
    if (typeIndex < 0 || typeIndex >= TypeCount || _typeNameTable.empty())
        throw foundation::ArgumentOutOfRangeException("The type index is outside the type tables.", "typeIndex");
    // A reference into the table. It stays valid through the nested base lookup below because the
    // tables are not rebuilt once they are filled.
    auto const& typeName = _typeNameTable[static_cast<std::size_t>(typeIndex)];
    auto const* type = _typeTable[static_cast<std::size_t>(typeIndex)];

    // What a type needs beyond its name and Type pointer. A null base name means no base, and a
    // null factory means instances cannot be created from markup.
    struct Row {
        Kind kind;
        char const* baseTypeName;
        // A plain function pointer, so the rows can be static data; the factories are static
        // methods and need no provider.
        IInspectable (*factory)();
        // Short names in order; the rest of the array stays null.
        char const* members[4];
        // Set on exactly the five User rows that have no factory: the three view models, ICommand
        // and System.Type.
        bool stub;
        // Set on the User rows whose type belongs to the program, and clear for ICommand and
        // System.Type.
        bool local;
    };
    constexpr char const* ContentDialog = "Windows.UI.Xaml.Controls.ContentDialog";
    constexpr char const* Page = "Windows.UI.Xaml.Controls.Page";
    constexpr char const* Observable = "Quillora.Helpers.Observable";
    constexpr char const* RootObject = "Object";
    // One row per type index, in the order of the tables in InitTypeTables. Base names chain:
    // asking for MainViewModel at index 10 first caches Object, then NotificationBase, then
    // MainViewModel itself. The chains must stay free of cycles, or the nested lookups would never
    // end.
    static Row const rows[TypeCount] = {
        { Kind::User, ContentDialog, &Activate_0_AboutDialog, { "ViewModel", "CloseDialogCommand" }, false, true },
        { Kind::System, nullptr, nullptr, {}, false, false },
        { Kind::System, nullptr, nullptr, {}, false, false },
        { Kind::User, Observable, nullptr, {}, true, true },
        { Kind::User, RootObject, &Activate_4_Observable, {}, false, true },
        { Kind::System, nullptr, nullptr, {}, false, false },
        { Kind::User, nullptr, nullptr, {}, true, false },
        { Kind::User, Page, &Activate_7_MainPage,
            { "ViewModel", "SettingViewModel", "FindCommand", "FindBarCloseCommand" }, false, true },
        { Kind::System, nullptr, nullptr, {}, false, false },
        { Kind::System, nullptr, nullptr, {}, false, false },
        { Kind::User, "Quillora.ViewModels.NotificationBase", nullptr, {}, true, true },
        { Kind::User, RootObject, &Activate_11_NotificationBase, {}, false, true },
        { Kind::User, Observable, nullptr, {}, true, true },
        { Kind::User, RootObject, &Activate_13_EnumToBooleanConverter, { "EnumType" }, false, true },
        { Kind::User, RootObject, nullptr, {}, true, false },
        { Kind::User, RootObject, &Activate_15_BoolToTextWrappingConverter, {}, false, true },
        { Kind::User, ContentDialog, &Activate_16_SettingsDialog, { "ViewModel", "CloseDialogCommand" }, false, true },
        { Kind::User, ContentDialog, &Activate_17_WhatsNewDialog, {}, false, true },
        { Kind::User, Page, &Activate_18_XamlPlayground, {}, false, true },
    };
    auto const& row = rows[typeIndex];

    // System types return here without looking up a base, which ends the recursion for chains such
    // as AboutDialog to ContentDialog.
    if (row.kind == Kind::System)
        return std::make_shared<XamlSystemBaseType>(typeName, type);

    // The base type is made and cached first, by a nested lookup under the
    // type lock this thread already holds.
    auto baseType = row.baseTypeName ? GetXamlTypeByName(row.baseTypeName) : nullptr;
    // shared_from_this requires the provider to be owned by a shared_ptr already; otherwise it
    // throws std::bad_weak_ptr.
    auto userType = std::make_shared<XamlUserType>(shared_from_this(), typeName, type, std::move(baseType));
    if (row.factory)
        userType->Activator(row.factory);
    // Only the names are registered, and no member is made, so the member lock is not needed here
    // and the order of the two locks holds.
    for (auto const* member : row.members) {
        if (member)
            userType->AddMemberName(member);
    }
    if (row.stub)
        userType->SetIsReturnTypeStub();
    if (row.local)
        userType->SetIsLocalType();
    return userType;
}

// Finds the row by long name and wires its accessors into a new member. Called with the member
// lock held.
std::shared_ptr<markup::IXamlMember> XamlTypeInfoProvider::CreateXamlMember(std::string const& longMemberName)
{
    struct Row {
        std::string_view longName;
        char const* ownerTypeName;
        char const* name;
        char const* typeName;
        IInspectable (*getter)(IInspectable const&);
        void (*setter)(IInspectable const&, IInspectable const&);
    };
    constexpr char const* AboutDialog = "Quillora.Views.AboutDialog";
    constexpr char const* MainPage = "Quillora.Views.MainPage";
    constexpr char const* SettingsDialog = "Quillora.Views.SettingsDialog";
    constexpr char const* Command = "System.Windows.Input.ICommand";
    // Each long name must equal the owner's full name, a dot and the short name, because
    // XamlUserType::AddMemberName builds the same text and GetMember looks it up here. A new
    // member therefore needs a row here and its short name in the owner's row in CreateXamlType.
    static Row const rows[] = {
        { "Quillora.Views.AboutDialog.ViewModel", AboutDialog, "ViewModel", "Quillora.ViewModels.AboutViewModel",
            &get_0_AboutDialog_ViewModel, nullptr },
        { "Quillora.Views.AboutDialog.CloseDialogCommand", AboutDialog, "CloseDialogCommand", Command,
            &get_1_AboutDialog_CloseDialogCommand, nullptr },
        { "Quillora.Views.MainPage.ViewModel", MainPage, "ViewModel", "Quillora.ViewModels.MainViewModel",
            &get_2_MainPage_ViewModel, nullptr },
        { "Quillora.Views.MainPage.SettingViewModel", MainPage, "SettingViewModel",
            "Quillora.ViewModels.SettingsViewModel", &get_3_MainPage_SettingViewModel, nullptr },
        { "Quillora.Views.MainPage.FindCommand", MainPage, "FindCommand", Command, &get_4_MainPage_FindCommand, nullptr },
        { "Quillora.Views.MainPage.FindBarCloseCommand", MainPage, "FindBarCloseCommand", Command,
            &get_5_MainPage_FindBarCloseCommand, nullptr },
        { "Quillora.Helpers.EnumToBooleanConverter.EnumType", "Quillora.Helpers.EnumToBooleanConverter", "EnumType",
            "System.Type", &get_6_EnumToBooleanConverter_EnumType, &set_6_EnumToBooleanConverter_EnumType },
        { "Quillora.Views.SettingsDialog.ViewModel", SettingsDialog, "ViewModel", "Quillora.ViewModels.SettingsViewModel",
            &get_7_SettingsDialog_ViewModel, nullptr },
        { "Quillora.Views.SettingsDialog.CloseDialogCommand", SettingsDialog, "CloseDialogCommand", Command,
            &get_8_SettingsDialog_CloseDialogCommand, nullptr },
    };

    Row const* row = nullptr;
    for (auto const& candidate : rows) {
        if (candidate.longName == longMemberName) {
            row = &candidate;
            break;
        }
    }
    if (!row)
        return nullptr;

    // Makes and caches the owner type (and its bases) when they are not yet;
    // the member lock is held, the type lock taken inside.
    if (!std::dynamic_pointer_cast<XamlUserType>(GetXamlTypeByName(row->ownerTypeName)))
        throw foundation::InvalidCastException(
            std::string("The owner '") + row->ownerTypeName + "' of a member is not a program type.");

    // The names and function pointers come from static rows, so they outlive the member.
    auto xamlMember = std::make_shared<XamlMember>(shared_from_this(), row->name, row->typeName);
    xamlMember->Getter(row->getter);
    // EnumType is the one row with a setter; the other eight members become read-only.
    if (row->setter)
        xamlMember->Setter(row->setter);
    else
        xamlMember->SetIsReadOnly();
    return xamlMember;
}

// The factories return IInspectable so that they fit the factory column. The views are made
// through their own Create, the other classes directly with make_shared.
IInspectable XamlTypeInfoProvider::Activate_0_AboutDialog()
{
    return Views::AboutDialog::Create();
}

IInspectable XamlTypeInfoProvider::Activate_4_Observable()
{
    return std::make_shared<Helpers::Observable>();
}

IInspectable XamlTypeInfoProvider::Activate_7_MainPage()
{
    return Views::MainPage::Create();
}

IInspectable XamlTypeInfoProvider::Activate_11_NotificationBase()
{
    return std::make_shared<ViewModels::NotificationBase>();
}

IInspectable XamlTypeInfoProvider::Activate_13_EnumToBooleanConverter()
{
    return std::make_shared<Helpers::EnumToBooleanConverter>();
}

IInspectable XamlTypeInfoProvider::Activate_15_BoolToTextWrappingConverter()
{
    return std::make_shared<Helpers::BoolToTextWrappingConverter>();
}

IInspectable XamlTypeInfoProvider::Activate_16_SettingsDialog()
{
    return Views::SettingsDialog::Create();
}

IInspectable XamlTypeInfoProvider::Activate_17_WhatsNewDialog()
{
    return Views::WhatsNewDialog::Create();
}

IInspectable XamlTypeInfoProvider::Activate_18_XamlPlayground()
{
    return Views::XamlPlayground::Create();
}

// The accessors are static and get the target object as an argument, so one cached member serves
// all instances of its class.
IInspectable XamlTypeInfoProvider::get_0_AboutDialog_ViewModel(IInspectable const& instance)
{
    return Cast<Views::AboutDialog>(instance)->ViewModel();
}

IInspectable XamlTypeInfoProvider::get_1_AboutDialog_CloseDialogCommand(IInspectable const& instance)
{
    return Cast<Views::AboutDialog>(instance)->CloseDialogCommand();
}

IInspectable XamlTypeInfoProvider::get_2_MainPage_ViewModel(IInspectable const& instance)
{
    return Cast<Views::MainPage>(instance)->ViewModel();
}

IInspectable XamlTypeInfoProvider::get_3_MainPage_SettingViewModel(IInspectable const& instance)
{
    return Cast<Views::MainPage>(instance)->SettingViewModel();
}

IInspectable XamlTypeInfoProvider::get_4_MainPage_FindCommand(IInspectable const& instance)
{
    return Cast<Views::MainPage>(instance)->FindCommand();
}

IInspectable XamlTypeInfoProvider::get_5_MainPage_FindBarCloseCommand(IInspectable const& instance)
{
    return Cast<Views::MainPage>(instance)->FindBarCloseCommand();
}

// Reads the type as a TypeName value, which has to be boxed to travel as an IInspectable.
IInspectable XamlTypeInfoProvider::get_6_EnumToBooleanConverter_EnumType(IInspectable const& instance)
{
    auto const enumType = Cast<Helpers::EnumToBooleanConverter>(instance)->EnumType();
    // An unset type is absent, as a null type reference would be.
    return enumType.Value ? foundation::Box(enumType) : nullptr;
}

void XamlTypeInfoProvider::set_6_EnumToBooleanConverter_EnumType(IInspectable const& instance, IInspectable const& value)
{
    // The instance is checked before the value, so a wrong target is reported even when the value
    // is null.
    auto const converter = Cast<Helpers::EnumToBooleanConverter>(instance);
    // Null is accepted and stores a default TypeName, the counterpart of the getter giving null
    // for an unset type.
    if (!value) {
        converter->EnumType({});
        return;
    }
    // Anything but a boxed TypeName is refused before the converter is touched, so its former type
    // stays in place.
    auto const type = foundation::TryUnbox<foundation::TypeName>(value);
    if (!type)
        throw foundation::InvalidCastException(
            "Unable to cast an object of type '" + value->GetType().FullName() + "' to type 'System.Type'.");
    converter->EnumType(*type);
}

IInspectable XamlTypeInfoProvider::get_7_SettingsDialog_ViewModel(IInspectable const& instance)
{
    return Cast<Views::SettingsDialog>(instance)->ViewModel();
}

IInspectable XamlTypeInfoProvider::get_8_SettingsDialog_CloseDialogCommand(IInspectable const& instance)
{
    return Cast<Views::SettingsDialog>(instance)->CloseDialogCommand();
}

} // namespace Quillora::XamlTypeInfo
