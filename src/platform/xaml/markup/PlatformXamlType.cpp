/*
 * Implements member access, object creation and text conversion for described types by forwarding
 * to function objects stored at registration; an empty one makes the call throw. Descriptions
 * refer to each other by Type and are resolved through the PlatformTypes singleton on use. Member
 * lookup tries explicit members up the base chain, then runs initializers, then wraps a matching
 * dependency property and caches the wrapper. The setup methods return references for chaining and
 * take no lock, so they must finish before other threads use the description.
 */
#include "PlatformXamlType.h"

#include "PlatformTypes.h"

#include "../DependencyObject.h"
#include "../ResourceDictionary.h"

#include "../../foundation/Exceptions.h"

namespace platform::xaml::markup {

using foundation::IInspectable;
using foundation::InvalidCastException;
using foundation::InvalidOperationException;

namespace {

// Checks a value before it reaches a typed store: null passes (the store
// decides what absent means), an object of another type is refused.
void CheckValueType(IInspectable const& value, foundation::Type const& expected, std::string const& member)
{
    // The null test comes first because the next check calls GetType on the value. A member typed
    // Object takes anything, so it needs no check.
    if (!value || expected == foundation::Object::StaticType())
        return;
    if (!value->GetType().IsOrDerivesFrom(expected))
        throw InvalidCastException("A value of type '" + value->GetType().FullName() + "' cannot be assigned to '"
            + member + "', which takes '" + expected.FullName() + "'");
}

} // namespace

// Keeps the addresses of both Type objects, so they must outlive the member.
PlatformXamlMember::PlatformXamlMember(std::string name, foundation::Type const& type, foundation::Type const& owner)
    : _name(std::move(name))
    , _type(&type)
    , _owner(&owner)
{
}

std::shared_ptr<IXamlType> PlatformXamlMember::Type()
{
    // Resolved on each call, so a value type without a description of its own reports its nearest
    // described base. SetValue still checks against the exact type.
    return PlatformTypes::Instance().Nearest(*_type);
}

std::shared_ptr<IXamlType> PlatformXamlMember::TargetType()
{
    return _targetType ? PlatformTypes::Instance().Nearest(*_targetType) : nullptr;
}

IInspectable PlatformXamlMember::GetValue(IInspectable const& instance)
{
    if (!_getter)
        throw InvalidOperationException("The member '" + _owner->FullName() + "." + _name + "' cannot be read");
    return _getter(instance);
}

void PlatformXamlMember::SetValue(IInspectable const& instance, IInspectable const& value)
{
    if (!_setter)
        throw InvalidOperationException("The member '" + _owner->FullName() + "." + _name + "' is read-only");
    CheckValueType(value, *_type, _owner->FullName() + "." + _name);
    _setter(instance, value);
}

void PlatformXamlMember::AddItem(IInspectable const& instance, IInspectable const& item)
{
    if (!_adder)
        throw InvalidOperationException("The member '" + _owner->FullName() + "." + _name + "' is not a collection");
    CheckValueType(item, *_type, _owner->FullName() + "." + _name);
    _adder(instance, item);
}

void PlatformXamlMember::AddKeyedItem(IInspectable const& instance, IInspectable const& key, IInspectable const& item)
{
    if (!_keyedAdder)
        throw InvalidOperationException("The member '" + _owner->FullName() + "." + _name + "' is not a dictionary");
    _keyedAdder(instance, key, item);
}

PlatformXamlMember& PlatformXamlMember::Accessors(Getter getter, Setter setter)
{
    // An empty getter makes GetValue throw; an empty setter makes IsReadOnly true.
    _getter = std::move(getter);
    _setter = std::move(setter);
    return *this;
}

PlatformXamlMember& PlatformXamlMember::Attached(foundation::Type const& targetType)
{
    _attachable = true;
    _targetType = &targetType;
    return *this;
}

PlatformXamlMember& PlatformXamlMember::DependencyPropertyOf(std::shared_ptr<DependencyProperty> property)
{
    _dependencyProperty = property;
    // The lambdas capture the property by value, not the member, so they keep the property alive
    // by themselves. A null instance fails the cast and throws too.
    _getter = [property](IInspectable const& instance) {
        auto const object = std::dynamic_pointer_cast<DependencyObject>(instance);
        if (!object)
            throw InvalidCastException("The property '" + property->Name() + "' is read from an object that has none");
        return object->GetValue(property);
    };
    _setter = [property](IInspectable const& instance, IInspectable const& value) {
        auto const object = std::dynamic_pointer_cast<DependencyObject>(instance);
        if (!object)
            throw InvalidCastException("The property '" + property->Name() + "' is set on an object that has none");
        object->SetValue(property, value);
    };
    // An attached property can be set on objects outside its owner's hierarchy, so the target is
    // widened to DependencyObject.
    if (property->IsAttached())
        Attached(DependencyObject::StaticType());
    return *this;
}

PlatformXamlMember& PlatformXamlMember::CollectionOf(foundation::Type const& itemType, Adder adder)
{
    _kind = Kind::Collection;
    // Replaces the type given to the constructor, so Type() and the check in AddItem now both
    // refer to one item rather than to the collection.
    _type = &itemType;
    _adder = std::move(adder);
    return *this;
}

PlatformXamlMember& PlatformXamlMember::DictionaryOf(KeyedAdder adder)
{
    _kind = Kind::Dictionary;
    _keyedAdder = std::move(adder);
    return *this;
}

PlatformXamlType::PlatformXamlType(foundation::Type const& type)
    : _type(&type)
{
}

std::shared_ptr<IXamlType> PlatformXamlType::BaseType()
{
    return _type->BaseType() ? PlatformTypes::Instance().Nearest(*_type->BaseType()) : nullptr;
}

std::shared_ptr<IXamlMember> PlatformXamlType::ContentProperty()
{
    // The nearest described type that names a content property wins. The name is looked up from
    // that type, not from the one asked: if B derives from A and only A names one, B gets A's
    // member.
    for (auto const* type = _type; type; type = type->BaseType()) {
        auto const described = PlatformTypes::Instance().Find(*type);
        if (described && !described->_contentPropertyName.empty())
            return described->FindMember(described->_contentPropertyName);
    }
    return nullptr;
}

IInspectable PlatformXamlType::ActivateInstance()
{
    if (!_activator)
        throw InvalidOperationException("The type '" + _type->FullName() + "' cannot be created from markup");
    return _activator();
}

IInspectable PlatformXamlType::CreateFromString(std::string const& value)
{
    if (!_fromString)
        throw foundation::ArgumentException(
            "The text '" + value + "' cannot be made into a value of type '" + _type->FullName() + "'", "value");
    return _fromString(value);
}

std::shared_ptr<IXamlMember> PlatformXamlType::GetMember(std::string const& name)
{
    return FindMember(name);
}

std::shared_ptr<PlatformXamlMember> PlatformXamlType::FindMember(std::string const& name)
{
    // Explicit members of this type and its described bases first.
    for (auto const* type = _type; type; type = type->BaseType()) {
        auto const described = PlatformTypes::Instance().Find(*type);
        if (!described)
            continue;
        if (auto const it = described->_members.find(name); it != described->_members.end())
            return it->second;
    }
    // Runs before the property search, so properties that an initializer registers can be found,
    // and before the lock, so initializers never run while _foundMutex is held.
    RunInitializer();
    // Held across search and insertion, so two threads asking for the same name get the same
    // member object.
    std::lock_guard lock(_foundMutex);
    if (auto const it = _found.find(name); it != _found.end())
        return it->second;
    auto const property = DependencyProperty::Find(*_type, name);
    // Attached properties are reachable only as explicit members, through the loop above. A miss
    // is not cached, so a property registered later can still be found.
    if (!property || property->IsAttached())
        return nullptr;
    // Uses the property's owner rather than this type, so error messages name the class that
    // declares it.
    auto member = std::make_shared<PlatformXamlMember>(name, property->PropertyType(), property->OwnerType());
    member->DependencyPropertyOf(property);
    _found.emplace(name, member);
    return member;
}

void PlatformXamlType::AddToVector(IInspectable const&, IInspectable const&)
{
    throw InvalidOperationException("The type '" + _type->FullName() + "' is not a collection");
}

void PlatformXamlType::AddToMap(IInspectable const& instance, IInspectable const& key, IInspectable const& value)
{
    auto const dictionary = std::dynamic_pointer_cast<ResourceDictionary>(instance);
    // Both must hold: the description is marked as a dictionary and the instance really is a
    // ResourceDictionary.
    if (!_isDictionary || !dictionary)
        throw InvalidOperationException("The type '" + _type->FullName() + "' is not a dictionary");
    dictionary->Insert(key, value);
}

void PlatformXamlType::RunInitializer()
{
    // Base initialisers first, so a derived type's properties find their bases'.
    if (auto const* base = _type->BaseType()) {
        if (auto const described = PlatformTypes::Instance().Find(*base))
            described->RunInitializer();
    }
    // If the initializer throws, the flag stays unset and the next call tries again. An
    // initializer must not look up a non-explicit member of its own type, since FindMember would
    // re-enter this same flag.
    if (_initializer)
        std::call_once(_initialized, _initializer);
}

PlatformXamlType& PlatformXamlType::Constructible(Activator activator)
{
    _activator = std::move(activator);
    return *this;
}

PlatformXamlType& PlatformXamlType::Content(std::string memberName)
{
    _contentPropertyName = std::move(memberName);
    return *this;
}

PlatformXamlType& PlatformXamlType::Parse(FromString fromString)
{
    _fromString = std::move(fromString);
    return *this;
}

PlatformXamlType& PlatformXamlType::Dictionary()
{
    _isDictionary = true;
    return *this;
}

PlatformXamlType& PlatformXamlType::Initializer(std::function<void()> initializer)
{
    _initializer = std::move(initializer);
    return *this;
}

PlatformXamlMember& PlatformXamlType::Member(std::string name, foundation::Type const& type)
{
    auto member = std::make_shared<PlatformXamlMember>(name, type, *_type);
    // Taken before the pointer is moved into the map, which then owns the member. Describing the
    // same name again replaces the earlier member, so a reference kept from the first call may
    // dangle.
    auto& stored = *member;
    _members[std::move(name)] = std::move(member);
    return stored;
}

} // namespace platform::xaml::markup
