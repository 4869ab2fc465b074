#pragma once

#include <platform/xaml/controls/CommandBar.h>

namespace Quillora::Controls {

// A command bar whose overflow always opens downwards, also where the standard
// bar would open upwards. Its template stays the standard one: each
// application of a template puts an OpenDownCommandBarVisualStateManager on
// the template's "LayoutRoot" grid. Without such a grid it is a standard bar.
class OpenDownCommandBar : public platform::xaml::controls::CommandBar {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Controls.OpenDownCommandBar", platform::xaml::controls::CommandBar)

    OpenDownCommandBar() = default;

protected:
    void OnApplyTemplate() override;
};

} // namespace Quillora::Controls
