/*
 * Stores resources as a list of key and value pairs and finds them by linear search. Lookup,
 * TryLookup and HasKey all go through Find, which also searches the merged dictionaries, while
 * Insert and Remove touch only the dictionary's own entries.
 */
#include "ResourceDictionary.h"

#include "../foundation/Exceptions.h"
#include "../foundation/PropertyValue.h"

namespace platform::xaml {

using foundation::IInspectable;

namespace {

std::string Describe(IInspectable const& key)
{
    if (auto const text = foundation::TryUnbox<std::string>(key))
        return "'" + *text + "'";
    return key ? "of type '" + key->GetType().FullName() + "'" : "null";
}

} // namespace

// Returns a pointer so that a stored null differs from a missing key. It points into the entries
// of the dictionary that holds the key, so use it before they change.
IInspectable const* ResourceDictionary::Find(IInspectable const& key) const
{
    for (auto const& [entryKey, value] : _entries) {
        if (foundation::Object::Equals(entryKey, key))
            return &value;
    }
    for (auto merged = _merged.rbegin(); merged != _merged.rend(); ++merged) {
        if (!*merged)
            continue;
        if (auto const* value = (*merged)->Find(key))
            return value;
    }
    return nullptr;
}

IInspectable ResourceDictionary::Lookup(IInspectable const& key) const
{
    if (auto const* value = Find(key))
        return *value;
    throw foundation::ArgumentException("The resource dictionary has no key " + Describe(key) + ".", "key");
}

IInspectable ResourceDictionary::TryLookup(IInspectable const& key) const
{
    // A stored null and a missing key look alike to the caller; HasKey tells them apart.
    auto const* value = Find(key);
    return value ? *value : nullptr;
}

bool ResourceDictionary::HasKey(IInspectable const& key) const
{
    return Find(key) != nullptr;
}

bool ResourceDictionary::Insert(IInspectable key, IInspectable value)
{
    if (!key)
        throw foundation::ArgumentNullException("key");
    for (auto& entry : _entries) {
        if (foundation::Object::Equals(entry.first, key)) {
            entry.second = std::move(value);
            return true;
        }
    }
    _entries.emplace_back(std::move(key), std::move(value));
    return false;
}

// A merged dictionary may still hold the key, so HasKey can stay true after a removal.
bool ResourceDictionary::Remove(IInspectable const& key)
{
    auto const count = std::erase_if(
        _entries, [&key](auto const& entry) { return foundation::Object::Equals(entry.first, key); });
    return count > 0;
}

} // namespace platform::xaml
