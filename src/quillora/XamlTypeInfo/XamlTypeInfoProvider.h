#pragma once

#include <platform/foundation/Object.h>
#include <platform/foundation/Type.h>
#include <platform/xaml/markup/IXamlMember.h>
#include <platform/xaml/markup/IXamlType.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quillora::XamlTypeInfo {

// The registry of the program's types and members that page markup and
// compiled bindings name: nineteen types (the program's own and the platform
// types they derive from) and nine members, each made on first request and
// then served from a cache, by full name or by type alike. Any thread: the
// type caches and tables are guarded by one re-entrant lock (making a type
// looks its base type up on the same thread), the member cache by another;
// the member lock may be held while the type lock is taken, never the other
// way round. Lives in a std::shared_ptr; the objects it makes hold it weakly.
class XamlTypeInfoProvider final : public std::enable_shared_from_this<XamlTypeInfoProvider> {
public:
    XamlTypeInfoProvider() = default;
    XamlTypeInfoProvider(XamlTypeInfoProvider const&) = delete;
    XamlTypeInfoProvider& operator=(XamlTypeInfoProvider const&) = delete;

    // Null for a type the tables do not hold; a null type is an
    // ArgumentNullException.
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlTypeByType(platform::foundation::Type const* type);
    // Null for an empty name (no lock taken) and for a name the tables do not
    // hold (exact, case-sensitive).
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlTypeByName(std::string const& typeName);
    // "<owner's full name>.<short name>"; null for an empty name and for one
    // that names none of the nine members.
    std::shared_ptr<platform::xaml::markup::IXamlMember> GetMemberByLongName(std::string const& longMemberName);

private:
    friend struct XamlTypeInfoProviderTestAccess;

    static constexpr int TypeCount = 19;

    void InitTypeTables();
    int LookupTypeIndexByName(std::string const& typeName);
    int LookupTypeIndexByType(platform::foundation::Type const* type);
    // New, not cached; an index outside the tables is an ArgumentOutOfRangeException.
    std::shared_ptr<platform::xaml::markup::IXamlType> CreateXamlType(int typeIndex);
    void CacheXamlType(std::shared_ptr<platform::xaml::markup::IXamlType> const& xamlType);
    // New, not cached; null for an unknown long name.
    std::shared_ptr<platform::xaml::markup::IXamlMember> CreateXamlMember(std::string const& longMemberName);

    // The factories of the type table.
    static platform::foundation::IInspectable Activate_0_AboutDialog();
    static platform::foundation::IInspectable Activate_4_Observable();
    static platform::foundation::IInspectable Activate_7_MainPage();
    static platform::foundation::IInspectable Activate_11_NotificationBase();
    static platform::foundation::IInspectable Activate_13_EnumToBooleanConverter();
    static platform::foundation::IInspectable Activate_15_BoolToTextWrappingConverter();
    static platform::foundation::IInspectable Activate_16_SettingsDialog();
    static platform::foundation::IInspectable Activate_17_WhatsNewDialog();
    static platform::foundation::IInspectable Activate_18_XamlPlayground();

    // The accessors of the member table. An instance of another class is an
    // InvalidCastException, no instance a NullReferenceException.
    static platform::foundation::IInspectable get_0_AboutDialog_ViewModel(platform::foundation::IInspectable const& instance);
    static platform::foundation::IInspectable get_1_AboutDialog_CloseDialogCommand(
        platform::foundation::IInspectable const& instance);
    static platform::foundation::IInspectable get_2_MainPage_ViewModel(platform::foundation::IInspectable const& instance);
    static platform::foundation::IInspectable get_3_MainPage_SettingViewModel(
        platform::foundation::IInspectable const& instance);
    static platform::foundation::IInspectable get_4_MainPage_FindCommand(platform::foundation::IInspectable const& instance);
    static platform::foundation::IInspectable get_5_MainPage_FindBarCloseCommand(
        platform::foundation::IInspectable const& instance);
    static platform::foundation::IInspectable get_6_EnumToBooleanConverter_EnumType(
        platform::foundation::IInspectable const& instance);
    static void set_6_EnumToBooleanConverter_EnumType(
        platform::foundation::IInspectable const& instance, platform::foundation::IInspectable const& value);
    static platform::foundation::IInspectable get_7_SettingsDialog_ViewModel(
        platform::foundation::IInspectable const& instance);
    static platform::foundation::IInspectable get_8_SettingsDialog_CloseDialogCommand(
        platform::foundation::IInspectable const& instance);

    // The type lock: both type caches, the tables and every CreateXamlType.
    std::recursive_mutex _xamlTypeCacheLock;
    std::map<std::string, std::shared_ptr<platform::xaml::markup::IXamlType>, std::less<>> _xamlTypeCacheByName;
    std::map<platform::foundation::Type const*, std::shared_ptr<platform::xaml::markup::IXamlType>> _xamlTypeCacheByType;
    // The member lock: the member cache and every CreateXamlMember.
    std::mutex _xamlMembersLock;
    std::map<std::string, std::shared_ptr<platform::xaml::markup::IXamlMember>, std::less<>> _xamlMembers;
    // Empty until built; parallel, indexed by the type index.
    std::vector<std::string> _typeNameTable;
    std::vector<platform::foundation::Type const*> _typeTable;
};

} // namespace Quillora::XamlTypeInfo
