#pragma once

#include "IXamlMember.h"
#include "IXamlType.h"

#include "../../foundation/Object.h"
#include "../../foundation/Type.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::xaml {
class DependencyProperty;
}

namespace platform::xaml::markup {

class PlatformXamlType;

// A member of a platform type: a plain property, a dependency property, an
// attached property, or a collection that markup adds items to (Children,
// PrimaryCommands, Resources). The platform's collections are not objects,
// so a collection member adds items to its owner directly.
class PlatformXamlMember final : public IXamlMember {
public:
    using Getter = std::function<foundation::IInspectable(foundation::IInspectable const& instance)>;
    using Setter = std::function<void(foundation::IInspectable const& instance, foundation::IInspectable const& value)>;
    using Adder = std::function<void(foundation::IInspectable const& instance, foundation::IInspectable const& item)>;
    using KeyedAdder = std::function<void(foundation::IInspectable const& instance, foundation::IInspectable const& key,
        foundation::IInspectable const& item)>;

    enum class Kind { Property, Collection, Dictionary };

    PlatformXamlMember(std::string name, foundation::Type const& type, foundation::Type const& owner);

    std::string Name() override { return _name; }
    // The value's type; for a collection member, the type of its items.
    std::shared_ptr<IXamlType> Type() override;
    std::shared_ptr<IXamlType> TargetType() override;
    bool IsAttachable() override { return _attachable; }
    bool IsDependencyProperty() override { return _dependencyProperty != nullptr; }
    bool IsReadOnly() override { return !_setter; }
    // Without a getter (a collection member): InvalidOperationException.
    foundation::IInspectable GetValue(foundation::IInspectable const& instance) override;
    // Read-only: InvalidOperationException. A value of another type than the
    // member's: InvalidCastException.
    void SetValue(foundation::IInspectable const& instance, foundation::IInspectable const& value) override;

    Kind MemberKind() const { return _kind; }
    foundation::Type const& ValueType() const { return *_type; }
    foundation::Type const& OwnerType() const { return *_owner; }
    std::shared_ptr<DependencyProperty> const& Property() const { return _dependencyProperty; }
    // For a collection member: adds one item; for a dictionary member: one
    // keyed item. Items of a wrong type: InvalidCastException.
    void AddItem(foundation::IInspectable const& instance, foundation::IInspectable const& item);
    void AddKeyedItem(
        foundation::IInspectable const& instance, foundation::IInspectable const& key, foundation::IInspectable const& item);

    // Set up by the registration, before the member is published.
    PlatformXamlMember& Accessors(Getter getter, Setter setter);
    PlatformXamlMember& Attached(foundation::Type const& targetType);
    PlatformXamlMember& DependencyPropertyOf(std::shared_ptr<DependencyProperty> property);
    PlatformXamlMember& CollectionOf(foundation::Type const& itemType, Adder adder);
    PlatformXamlMember& DictionaryOf(KeyedAdder adder);

private:
    std::string const _name;
    foundation::Type const* _type;
    foundation::Type const* const _owner;
    foundation::Type const* _targetType = nullptr;
    bool _attachable = false;
    Kind _kind = Kind::Property;
    Getter _getter;
    Setter _setter;
    Adder _adder;
    KeyedAdder _keyedAdder;
    std::shared_ptr<DependencyProperty> _dependencyProperty;
};

// A platform type as markup sees it. Members not described explicitly are
// found among the dependency properties of the type (and its bases) by name.
class PlatformXamlType final : public IXamlType, public std::enable_shared_from_this<PlatformXamlType> {
public:
    using Activator = std::function<foundation::IInspectable()>;
    using FromString = std::function<foundation::IInspectable(std::string const& text)>;

    explicit PlatformXamlType(foundation::Type const& type);

    std::shared_ptr<IXamlType> BaseType() override;
    std::shared_ptr<IXamlMember> ContentProperty() override;
    std::string FullName() override { return _type->FullName(); }
    foundation::TypeName UnderlyingType() override { return { _type }; }
    bool IsArray() override { return false; }
    bool IsCollection() override { return false; }
    bool IsConstructible() override { return static_cast<bool>(_activator); }
    bool IsDictionary() override { return _isDictionary; }
    bool IsMarkupExtension() override { return false; }
    bool IsBindable() override { return false; }
    std::shared_ptr<IXamlType> ItemType() override { return nullptr; }
    std::shared_ptr<IXamlType> KeyType() override { return nullptr; }
    std::shared_ptr<IXamlType> BoxedType() override { return nullptr; }
    // Not constructible: InvalidOperationException.
    foundation::IInspectable ActivateInstance() override;
    // Text the type cannot read: ArgumentException naming the text and the type.
    foundation::IInspectable CreateFromString(std::string const& value) override;
    std::shared_ptr<IXamlMember> GetMember(std::string const& name) override;
    // The platform's collections are members (PlatformXamlMember::AddItem).
    void AddToVector(foundation::IInspectable const& instance, foundation::IInspectable const& value) override;
    // Adds to a ResourceDictionary instance.
    void AddToMap(foundation::IInspectable const& instance, foundation::IInspectable const& key,
        foundation::IInspectable const& value) override;
    void RunInitializer() override;

    foundation::Type const& Underlying() const { return *_type; }
    std::shared_ptr<PlatformXamlMember> FindMember(std::string const& name);
    // Whether attribute text can make a value of this type.
    bool HasFromString() const { return static_cast<bool>(_fromString); }

    // Set up by the registration, before the type is published.
    PlatformXamlType& Constructible(Activator activator);
    PlatformXamlType& Content(std::string memberName);
    PlatformXamlType& Parse(FromString fromString);
    PlatformXamlType& Dictionary();
    PlatformXamlType& Initializer(std::function<void()> initializer);
    // An explicitly described member of this type.
    PlatformXamlMember& Member(std::string name, foundation::Type const& type);

private:
    foundation::Type const* const _type;
    Activator _activator;
    FromString _fromString;
    std::function<void()> _initializer;
    std::once_flag _initialized;
    std::string _contentPropertyName;
    bool _isDictionary = false;
    std::map<std::string, std::shared_ptr<PlatformXamlMember>, std::less<>> _members;
    // Members found among the dependency properties, made on first request.
    std::mutex _foundMutex;
    std::map<std::string, std::shared_ptr<PlatformXamlMember>, std::less<>> _found;
};

} // namespace platform::xaml::markup
