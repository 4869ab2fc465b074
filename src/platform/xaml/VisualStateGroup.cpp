/*
 * Finds a group's state by exact name; null entries are skipped and the first match wins.
 */
#include "VisualStateGroup.h"

namespace platform::xaml {

std::shared_ptr<VisualState> VisualStateGroup::FindState(std::string const& name) const
{
    for (auto const& state : _states) {
        if (state && state->Name() == name)
            return state;
    }
    return nullptr;
}

} // namespace platform::xaml
