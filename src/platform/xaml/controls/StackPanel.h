/*
 * Declares the stacking panel, which adds a direction and a spacing to what Panel provides, both
 * kept as properties.
 */
#pragma once

#include "Orientation.h"
#include "Panel.h"

namespace platform::xaml::controls {

// A panel that stacks its children in one line.
class StackPanel : public Panel {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.StackPanel", Panel)

    StackPanel();

    static std::shared_ptr<DependencyProperty> const& OrientationProperty();
    static std::shared_ptr<DependencyProperty> const& SpacingProperty();

    // The enum is written controls::Orientation because inside the class the plain name finds
    // these accessors instead.
    controls::Orientation Orientation() const { return GetValueAs<controls::Orientation>(OrientationProperty()); }
    void Orientation(controls::Orientation value) { SetValueAs(OrientationProperty(), value); }
    double Spacing() const { return GetValueAs<double>(SpacingProperty()); }
    void Spacing(double value) { SetValueAs(SpacingProperty(), value); }

};

} // namespace platform::xaml::controls
