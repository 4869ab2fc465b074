/*
 * Declares a control that refuses focus and adds one flag, IsCompact, kept as a dependency
 * property.
 */
#pragma once

#include "Control.h"

namespace platform::xaml::controls {

class AppBarSeparator : public Control {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.AppBarSeparator", Control)

    AppBarSeparator();

    static std::shared_ptr<DependencyProperty> const& IsCompactProperty();
    bool IsCompact() const { return GetValueAs<bool>(IsCompactProperty()); }
    void IsCompact(bool value) { SetValueAs(IsCompactProperty(), value); }

protected:
    // A constant answer, so being enabled or visible makes no difference.
    bool CanTakeFocus() const override { return false; }
};

} // namespace platform::xaml::controls
