#pragma once

#include <platform/xaml/VisualStateManager.h>

#include <memory>
#include <string>

namespace Quillora::Controls {

// A visual-state manager that turns every change to a state whose name ends
// in "OpenUp" into the change to the same name ending in "OpenDown"; every
// other name passes through unchanged.
class OpenDownCommandBarVisualStateManager : public platform::xaml::VisualStateManager {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Controls.OpenDownCommandBarVisualStateManager", platform::xaml::VisualStateManager)

    OpenDownCommandBarVisualStateManager() = default;

    // The state name the base manager is given for a requested one.
    static std::string RewriteStateName(std::string const& stateName);

protected:
    bool GoToStateCore(std::shared_ptr<platform::xaml::controls::Control> const& control,
        std::shared_ptr<platform::xaml::FrameworkElement> const& templateRoot, std::string const& stateName,
        std::shared_ptr<platform::xaml::VisualStateGroup> const& group,
        std::shared_ptr<platform::xaml::VisualState> const& state, bool useTransitions) override;
};

} // namespace Quillora::Controls
