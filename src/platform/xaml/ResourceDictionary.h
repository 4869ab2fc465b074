#pragma once

#include "DependencyObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform::xaml {

// Resources by key. Keys compare with Object::Equals, so text keys compare by
// their characters. A look-up searches this dictionary, then its merged
// dictionaries from the last added to the first.
class ResourceDictionary : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.ResourceDictionary", DependencyObject)

    ResourceDictionary() = default;

    // A missing key is an ArgumentException naming it.
    foundation::IInspectable Lookup(foundation::IInspectable const& key) const;
    // The value, or null when the key is missing.
    foundation::IInspectable TryLookup(foundation::IInspectable const& key) const;
    bool HasKey(foundation::IInspectable const& key) const;
    // Adds or replaces; returns true when it replaced a value. A null key is
    // an ArgumentNullException.
    bool Insert(foundation::IInspectable key, foundation::IInspectable value);
    bool Remove(foundation::IInspectable const& key);
    // The entries of this dictionary itself, in insertion order.
    std::size_t Size() const { return _entries.size(); }
    std::vector<std::pair<foundation::IInspectable, foundation::IInspectable>> const& Entries() const { return _entries; }

    std::vector<std::shared_ptr<ResourceDictionary>>& MergedDictionaries() { return _merged; }
    std::vector<std::shared_ptr<ResourceDictionary>> const& MergedDictionaries() const { return _merged; }

private:
    foundation::IInspectable const* Find(foundation::IInspectable const& key) const;

    std::vector<std::pair<foundation::IInspectable, foundation::IInspectable>> _entries;
    std::vector<std::shared_ptr<ResourceDictionary>> _merged;
};

} // namespace platform::xaml
