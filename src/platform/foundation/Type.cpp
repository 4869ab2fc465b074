/*
 * Keeps a process-wide table from full name to descriptor. Constructing a Type adds to it and
 * FindByFullName reads it, both under one mutex. Derivation checks don't need the table: they
 * follow the base pointers.
 */
#include "Type.h"

#include <map>
#include <mutex>

namespace platform::foundation {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, Type const*, std::less<>> byName;
};

Registry& TheRegistry()
{
    // Made on first use, so descriptors built during static initialisation find it ready.
    static Registry registry;
    return registry;
}

} // namespace

Type::Type(std::string fullName, Type const* baseType, Kind kind)
    : _fullName(std::move(fullName))
    , _baseType(baseType)
    , _kind(kind)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // For a repeated name, try_emplace keeps the first descriptor.
    registry.byName.try_emplace(_fullName, this);
}

std::string_view Type::Name() const
{
    std::string_view name = _fullName;
    auto const dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

bool Type::IsOrDerivesFrom(Type const& other) const
{
    // Starts at this type itself, so a type counts as deriving from itself.
    for (auto const* type = this; type; type = type->_baseType) {
        if (type == &other)
            return true;
    }
    return false;
}

Type const* Type::FindByFullName(std::string_view fullName)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto const it = registry.byName.find(fullName);
    return it == registry.byName.end() ? nullptr : it->second;
}

} // namespace platform::foundation
