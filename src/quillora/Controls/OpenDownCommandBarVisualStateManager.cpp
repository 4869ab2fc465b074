/*
 * Replaces the requested visual state name before the base manager carries out the change.
 */
#include "OpenDownCommandBarVisualStateManager.h"

namespace Quillora::Controls {

std::string OpenDownCommandBarVisualStateManager::RewriteStateName(std::string const& stateName)
{
    // Only the ending counts, in exact case.
    static std::string const up = "OpenUp";
    if (!stateName.ends_with(up))
        return stateName;
    // "CompactOpenUp" has 13 characters and the ending 6, so the first 7 are kept and the result
    // is "CompactOpenDown". A bare "OpenUp" becomes "OpenDown".
    return stateName.substr(0, stateName.size() - up.size()) + "OpenDown";
}

bool OpenDownCommandBarVisualStateManager::GoToStateCore(std::shared_ptr<platform::xaml::controls::Control> const& control,
    std::shared_ptr<platform::xaml::FrameworkElement> const& templateRoot, std::string const& stateName,
    std::shared_ptr<platform::xaml::VisualStateGroup> const& group,
    std::shared_ptr<platform::xaml::VisualState> const& state, bool useTransitions)
{
    // Only the name is replaced; group and state go on as they were received.
    return VisualStateManager::GoToStateCore(
        control, templateRoot, RewriteStateName(stateName), group, state, useTransitions);
}

} // namespace Quillora::Controls
