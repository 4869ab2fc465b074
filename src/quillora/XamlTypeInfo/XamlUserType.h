#pragma once

#include "Delegates.h"
#include "XamlSystemBaseType.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quillora::XamlTypeInfo {

class XamlTypeInfoProvider;

// A type whose members the registry describes: its base type, how it is
// made, its members by short name and, for an enumeration, its values. The
// registry sets everything before it hands the object out and changes
// nothing afterwards, so reads are safe from any thread. Questions about
// other types and members go back to the registry, which may be asked from
// several threads at once.
class XamlUserType final : public XamlSystemBaseType {
public:
    // The registry is held weakly (it owns this object); a question that
    // needs it after it is gone is an InvalidOperationException.
    XamlUserType(std::shared_ptr<XamlTypeInfoProvider> const& provider, std::string fullName,
        platform::foundation::Type const* fullType, std::shared_ptr<platform::xaml::markup::IXamlType> baseType);

    std::shared_ptr<platform::xaml::markup::IXamlType> BaseType() override { return _baseType; }
    // The member named by SetContentPropertyName, or null without one.
    std::shared_ptr<platform::xaml::markup::IXamlMember> ContentProperty() override;
    // The member of that short name, or null when the type has no such member.
    std::shared_ptr<platform::xaml::markup::IXamlMember> GetMember(std::string const& name) override;
    bool IsArray() override { return _isArray; }
    bool IsCollection() override { return static_cast<bool>(_collectionAdd); }
    bool IsConstructible() override { return static_cast<bool>(_activator); }
    bool IsDictionary() override { return static_cast<bool>(_dictionaryAdd); }
    bool IsMarkupExtension() override { return _isMarkupExtension; }
    bool IsBindable() override { return _isBindable; }
    bool IsReturnTypeStub() override { return _isReturnTypeStub; }
    bool IsLocalType() override { return _isLocalType; }
    std::shared_ptr<platform::xaml::markup::IXamlType> ItemType() override;
    std::shared_ptr<platform::xaml::markup::IXamlType> KeyType() override;
    // No type of the registry is a box.
    std::shared_ptr<platform::xaml::markup::IXamlType> BoxedType() override { return nullptr; }
    // A new instance through Activator; without one an InvalidOperationException.
    platform::foundation::IInspectable ActivateInstance() override;
    // Through DictionaryAdd / CollectionAdd; without one an InvalidOperationException.
    void AddToMap(platform::foundation::IInspectable const& instance, platform::foundation::IInspectable const& key,
        platform::foundation::IInspectable const& item) override;
    void AddToVector(platform::foundation::IInspectable const& instance,
        platform::foundation::IInspectable const& item) override;
    // The program's classes register their dependency properties on first
    // use of the class, so there is nothing left to run.
    void RunInitializer() override { }
    // The parse delegate's value; else the enumeration value the text names
    // (names or numbers, or-ed over ","); else an ArgumentException (message
    // the text, parameter the type's full name). A number outside 32 bits is
    // an OverflowException.
    platform::foundation::IInspectable CreateFromString(std::string const& input) override;

    XamlTypeInfo::Activator const& Activator() const { return _activator; }
    void Activator(XamlTypeInfo::Activator value) { _activator = std::move(value); }
    XamlTypeInfo::AddToCollection const& CollectionAdd() const { return _collectionAdd; }
    void CollectionAdd(XamlTypeInfo::AddToCollection value) { _collectionAdd = std::move(value); }
    XamlTypeInfo::AddToDictionary const& DictionaryAdd() const { return _dictionaryAdd; }
    void DictionaryAdd(XamlTypeInfo::AddToDictionary value) { _dictionaryAdd = std::move(value); }
    XamlTypeInfo::CreateFromStringMethod const& CreateFromStringMethod() const { return _createFromStringMethod; }
    void CreateFromStringMethod(XamlTypeInfo::CreateFromStringMethod value) { _createFromStringMethod = std::move(value); }

    void SetContentPropertyName(std::string contentPropertyName) { _contentPropertyName = std::move(contentPropertyName); }
    void SetIsArray() { _isArray = true; }
    void SetIsMarkupExtension() { _isMarkupExtension = true; }
    void SetIsBindable() { _isBindable = true; }
    void SetIsReturnTypeStub() { _isReturnTypeStub = true; }
    void SetIsLocalType() { _isLocalType = true; }
    void SetItemTypeName(std::string itemTypeName) { _itemTypeName = std::move(itemTypeName); }
    void SetKeyTypeName(std::string keyTypeName) { _keyTypeName = std::move(keyTypeName); }
    // Maps the short name to "<FullName>.<name>"; a name added twice is an
    // ArgumentException and the first entry stays.
    void AddMemberName(std::string shortName);
    // Adds a value in order; a name added twice is an ArgumentException and
    // the first entry stays.
    void AddEnumValue(std::string name, platform::foundation::IInspectable value);

private:
    std::shared_ptr<XamlTypeInfoProvider> Provider();
    std::int32_t EnumValueOf(std::string const& name) const;

    std::weak_ptr<XamlTypeInfoProvider> const _provider;
    std::shared_ptr<platform::xaml::markup::IXamlType> const _baseType;
    bool _isArray = false;
    bool _isMarkupExtension = false;
    bool _isBindable = false;
    bool _isReturnTypeStub = false;
    bool _isLocalType = false;
    std::string _contentPropertyName;
    std::string _itemTypeName;
    std::string _keyTypeName;
    // Absent until the first AddMemberName: a type without members.
    std::optional<std::map<std::string, std::string, std::less<>>> _memberNames;
    // Absent until the first AddEnumValue; in the order added.
    std::optional<std::vector<std::pair<std::string, platform::foundation::IInspectable>>> _enumValues;
    XamlTypeInfo::Activator _activator;
    XamlTypeInfo::AddToCollection _collectionAdd;
    XamlTypeInfo::AddToDictionary _dictionaryAdd;
    XamlTypeInfo::CreateFromStringMethod _createFromStringMethod;
};

} // namespace Quillora::XamlTypeInfo
