#pragma once

#include "../DependencyObject.h"

#include "../../foundation/Object.h"

#include <memory>

namespace platform::xaml::controls {

// The attached ToolTip of an element (text or an element shown on hover).
// The headless platform only stores it; the desktop backend shows it.
class ToolTipService final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ToolTipService", foundation::Object)

    static std::shared_ptr<DependencyProperty> const& ToolTipProperty();
    // A null element is an ArgumentNullException.
    static foundation::IInspectable GetToolTip(std::shared_ptr<DependencyObject> const& element);
    static void SetToolTip(std::shared_ptr<DependencyObject> const& element, foundation::IInspectable value);
};

} // namespace platform::xaml::controls
