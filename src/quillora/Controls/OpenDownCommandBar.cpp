/*
 * Installs the state manager that redirects upward opening whenever a template is applied.
 */
#include "OpenDownCommandBar.h"

#include "OpenDownCommandBarVisualStateManager.h"

#include <platform/xaml/controls/Grid.h>

namespace Quillora::Controls {

void OpenDownCommandBar::OnApplyTemplate()
{
    CommandBar::OnApplyTemplate();
    // The cast gives null both for a missing part and for one that is not a Grid.
    if (auto const layoutRoot = std::dynamic_pointer_cast<platform::xaml::controls::Grid>(GetTemplateChild("LayoutRoot")))
        platform::xaml::VisualStateManager::SetCustomVisualStateManager(
            layoutRoot, std::make_shared<OpenDownCommandBarVisualStateManager>());
}

} // namespace Quillora::Controls
