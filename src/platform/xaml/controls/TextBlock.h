/*
 * Declares a text element whose state is held as dependency properties rather than fields. Each
 * accessor pair is a thin typed wrapper: the getter reads through GetValueAs and the setter writes
 * through SetValueAs, both keyed by the matching static property. A new setting therefore needs
 * both a registered property and a wrapper.
 */
#pragma once

#include "../FrameworkElement.h"
#include "../TextWrapping.h"
#include "../media/Brush.h"

#include <optional>
#include <string>

namespace platform::xaml::controls {

// Read-only text.
class TextBlock : public FrameworkElement {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.TextBlock", FrameworkElement)

    TextBlock();

    static std::shared_ptr<DependencyProperty> const& TextProperty();
    static std::shared_ptr<DependencyProperty> const& TextWrappingProperty();
    static std::shared_ptr<DependencyProperty> const& FontSizeProperty();
    static std::shared_ptr<DependencyProperty> const& ForegroundProperty();

    // The empty text unless set.
    std::optional<std::string> Text() const { return GetValueAs<std::optional<std::string>>(TextProperty()); }
    void Text(std::optional<std::string> value) { SetValueAs(TextProperty(), std::move(value)); }
    // The type is written xaml::TextWrapping because inside the class the plain name means this
    // accessor, not the enum.
    xaml::TextWrapping TextWrapping() const { return GetValueAs<xaml::TextWrapping>(TextWrappingProperty()); }
    void TextWrapping(xaml::TextWrapping value) { SetValueAs(TextWrappingProperty(), value); }
    double FontSize() const { return GetValueAs<double>(FontSizeProperty()); }
    void FontSize(double value) { SetValueAs(FontSizeProperty(), value); }
    std::shared_ptr<media::Brush> Foreground() const { return GetValueAs<std::shared_ptr<media::Brush>>(ForegroundProperty()); }
    void Foreground(std::shared_ptr<media::Brush> value) { SetValueAs(ForegroundProperty(), std::move(value)); }

};

} // namespace platform::xaml::controls
