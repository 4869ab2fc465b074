/*
 * Creates property objects and keeps them in one process-wide registry, grouped by owner type.
 * Both ways to register lead to Add, which builds the property and enters it under the registry's
 * lock, refusing a repeated name for the same owner. RegisteredFor copies an owner's list under
 * the same lock, and Find searches those copies while it climbs from a type to its bases.
 */
#include "DependencyProperty.h"

#include "../foundation/Exceptions.h"

#include <map>
#include <mutex>

namespace platform::xaml {

using foundation::IInspectable;
using foundation::Type;

// Defined only here, so other code cannot make one to call the constructor, which is public
// because std::make_shared needs it.
struct DependencyProperty::Token { };

namespace {

// Registrations happen from function-local statics, possibly on several
// threads (a view per thread), hence the lock.
struct Registry {
    std::mutex mutex;
    std::map<Type const*, std::vector<std::shared_ptr<DependencyProperty>>> byOwner;
};

Registry& TheRegistry()
{
    // Built on first use, so a registration during static initialization finds it ready.
    static Registry registry;
    return registry;
}

class UnsetValueMarker final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DependencyProperty.UnsetValue", foundation::Object)
};

} // namespace

DependencyProperty::DependencyProperty(Token const&, std::string name, Type const& propertyType, Type const& ownerType,
    std::shared_ptr<PropertyMetadata> metadata, bool attached)
    : _name(std::move(name))
    , _propertyType(&propertyType)
    , _ownerType(&ownerType)
    , _metadata(metadata ? std::move(metadata) : PropertyMetadata::Create(nullptr))
    , _attached(attached)
{
}

std::shared_ptr<DependencyProperty> DependencyProperty::Register(
    std::string name, Type const& propertyType, Type const& ownerType, std::shared_ptr<PropertyMetadata> typeMetadata)
{
    return Add(std::move(name), propertyType, ownerType, std::move(typeMetadata), false);
}

std::shared_ptr<DependencyProperty> DependencyProperty::RegisterAttached(
    std::string name, Type const& propertyType, Type const& ownerType, std::shared_ptr<PropertyMetadata> defaultMetadata)
{
    return Add(std::move(name), propertyType, ownerType, std::move(defaultMetadata), true);
}

std::shared_ptr<DependencyProperty> DependencyProperty::Add(
    std::string name, Type const& propertyType, Type const& ownerType, std::shared_ptr<PropertyMetadata> metadata, bool attached)
{
    if (name.empty())
        throw foundation::ArgumentException("A dependency property needs a name.", "name");
    // The name is moved away here, so the checks below read it from the property.
    auto property = std::make_shared<DependencyProperty>(
        Token {}, std::move(name), propertyType, ownerType, std::move(metadata), attached);
    auto& registry = TheRegistry();
    // Held across the search and the insertion; otherwise two threads could both add the same
    // name.
    std::lock_guard lock(registry.mutex);
    auto& list = registry.byOwner[&ownerType];
    for (auto const& existing : list) {
        if (existing->Name() == property->Name())
            throw foundation::InvalidOperationException(
                "The property '" + property->Name() + "' is already registered for '" + ownerType.FullName() + "'.");
    }
    // Entries are not removed again, which keeps the property's address valid as a map key in
    // DependencyObject.
    list.push_back(property);
    return property;
}

std::shared_ptr<PropertyMetadata> DependencyProperty::GetMetadata(Type const&) const
{
    return _metadata;
}

IInspectable const& DependencyProperty::UnsetValue()
{
    static IInspectable const unset = std::make_shared<UnsetValueMarker>();
    return unset;
}

std::vector<std::shared_ptr<DependencyProperty>> DependencyProperty::RegisteredFor(Type const& owner)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto const found = registry.byOwner.find(&owner);
    return found == registry.byOwner.end() ? std::vector<std::shared_ptr<DependencyProperty>> {} : found->second;
}

std::shared_ptr<DependencyProperty> DependencyProperty::Find(Type const& type, std::string const& name)
{
    // The nearest type wins: if a class and its base both registered "Width", Find on the class
    // returns the class's own. No lock is held here, because RegisteredFor takes it and a
    // std::mutex must not be locked twice by one thread.
    for (auto const* current = &type; current; current = current->BaseType()) {
        for (auto const& property : RegisteredFor(*current)) {
            if (property->Name() == name)
                return property;
        }
    }
    return nullptr;
}

} // namespace platform::xaml
