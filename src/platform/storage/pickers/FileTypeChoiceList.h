#pragma once

#include "../../host/Host.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform::storage::pickers {

// A save picker's file types: label to extensions (".txt"), kept in the order
// the labels were first inserted, as the picker lists them.
class FileTypeChoiceList {
public:
    using const_iterator = std::vector<host::FileTypeChoice>::const_iterator;

    // Adds the label, or replaces the extensions of a label already there
    // (keeping its place). Each extension must start with a dot: anything
    // else is an ArgumentException.
    void Insert(std::string name, std::vector<std::string> extensions);
    bool HasKey(std::string const& name) const;
    // The extensions of the label; a missing label is an ArgumentOutOfRangeException.
    std::vector<std::string> const& Lookup(std::string const& name) const;
    bool Remove(std::string const& name);
    void Clear() { _choices.clear(); }

    std::size_t size() const { return _choices.size(); }
    bool empty() const { return _choices.empty(); }
    const_iterator begin() const { return _choices.begin(); }
    const_iterator end() const { return _choices.end(); }

    std::vector<host::FileTypeChoice> const& Choices() const { return _choices; }

private:
    std::vector<host::FileTypeChoice> _choices;
};

} // namespace platform::storage::pickers
