/*
 * Keeps labelled extension lists in a vector where a label occurs at most once, because Insert
 * alone adds entries and looks for the label first. Lookups are linear scans that compare labels
 * exactly, case included.
 */
#include "FileTypeChoiceList.h"

#include "../../foundation/Exceptions.h"

#include <algorithm>

namespace platform::storage::pickers {

namespace {

auto FindChoice(std::vector<host::FileTypeChoice>& choices, std::string const& name)
{
    return std::find_if(choices.begin(), choices.end(), [&](auto const& choice) { return choice.Name == name; });
}

} // namespace

void FileTypeChoiceList::Insert(std::string name, std::vector<std::string> extensions)
{
    // Checking comes before any change, so one bad extension leaves the list as it was. ".txt"
    // passes, while "txt", "." and ".t*" throw; an empty vector passes too.
    for (auto const& extension : extensions) {
        // ".txt"; the wildcard and path separators make no file type.
        if (extension.size() < 2 || extension.front() != '.'
            || extension.find_first_of("*?/\\", 1) != std::string::npos)
            throw foundation::ArgumentException(
                "A file type must be a dot followed by its extension, not '" + extension + "'.", "extensions");
    }
    auto const found = FindChoice(_choices, name);
    if (found != _choices.end())
        found->Extensions = std::move(extensions);
    else
        _choices.push_back({ std::move(name), std::move(extensions) });
}

bool FileTypeChoiceList::HasKey(std::string const& name) const
{
    return std::any_of(_choices.begin(), _choices.end(), [&](auto const& choice) { return choice.Name == name; });
}

// The reference points into the stored entry, so do not hold it across a later Insert, Remove or
// Clear.
std::vector<std::string> const& FileTypeChoiceList::Lookup(std::string const& name) const
{
    for (auto const& choice : _choices) {
        if (choice.Name == name)
            return choice.Extensions;
    }
    throw foundation::ArgumentOutOfRangeException("There is no file type choice named '" + name + "'.", "name");
}

bool FileTypeChoiceList::Remove(std::string const& name)
{
    auto const found = FindChoice(_choices, name);
    if (found == _choices.end())
        return false;
    _choices.erase(found);
    return true;
}

} // namespace platform::storage::pickers
