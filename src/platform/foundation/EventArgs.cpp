/*
 * Builds the one shared empty argument on the first call.
 */
#include "EventArgs.h"

namespace platform::foundation {

std::shared_ptr<EventArgs> const& EventArgs::Empty()
{
    static auto const empty = std::make_shared<EventArgs>();
    return empty;
}

} // namespace platform::foundation
