/*
 * Declares an element whose address is kept in the property store, not in a field, so both
 * accessors go through SourceProperty().
 */
#pragma once

#include "../FrameworkElement.h"

#include <optional>
#include <string>

namespace platform::xaml::controls {

// A picture, named by its address ("ms-appx:///Assets/StoreLogo.png").
class Image : public FrameworkElement {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Image", FrameworkElement)

    Image();

    static std::shared_ptr<DependencyProperty> const& SourceProperty();
    // Holds nullopt until an address is set; setting nullopt clears it again.
    std::optional<std::string> Source() const { return GetValueAs<std::optional<std::string>>(SourceProperty()); }
    void Source(std::optional<std::string> value) { SetValueAs(SourceProperty(), std::move(value)); }
};

} // namespace platform::xaml::controls
