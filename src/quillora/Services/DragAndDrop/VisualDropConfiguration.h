/*
 * Declares a set of display settings for drags, without behaviour of its own. The values are not
 * fields here: getters and setters pass through the dependency property store, keyed by the static
 * property objects. A getter therefore returns the value current at the call, and a setting
 * changed between two drags shows up at the next reading.
 */
#pragma once

#include <platform/xaml/DependencyObject.h>
#include <platform/xaml/DependencyProperty.h>
#include <platform/xaml/media/ImageSource.h>

#include <memory>
#include <optional>
#include <string>

namespace Quillora::Services::DragAndDrop {

// How a drag looks: the caption and parts shown while it is over an element,
// the image shown while dragging from the element, and the one shown over it.
class VisualDropConfiguration : public platform::xaml::DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.DragAndDrop.VisualDropConfiguration", platform::xaml::DependencyObject)

    using Property = std::shared_ptr<platform::xaml::DependencyProperty>;
    using Image = std::shared_ptr<platform::xaml::media::ImageSource>;

    VisualDropConfiguration();

    // These return references to registrations kept for the life of the process; the first call to
    // one of them registers all six.
    static Property const& CaptionProperty();
    static Property const& IsCaptionVisibleProperty();
    static Property const& IsContentVisibleProperty();
    static Property const& IsGlyphVisibleProperty();
    static Property const& DragStartingImageProperty();
    static Property const& DropOverImageProperty();

    // The empty text until set.
    std::optional<std::string> Caption() const { return GetValueAs<std::optional<std::string>>(CaptionProperty()); }
    // Accepts std::nullopt, so readers must handle an absent caption as well as an empty one.
    void Caption(std::optional<std::string> value) { SetValueAs(CaptionProperty(), std::move(value)); }
    // All three true until set.
    bool IsCaptionVisible() const { return GetValueAs<bool>(IsCaptionVisibleProperty()); }
    void IsCaptionVisible(bool value) { SetValueAs(IsCaptionVisibleProperty(), value); }
    bool IsContentVisible() const { return GetValueAs<bool>(IsContentVisibleProperty()); }
    void IsContentVisible(bool value) { SetValueAs(IsContentVisibleProperty(), value); }
    bool IsGlyphVisible() const { return GetValueAs<bool>(IsGlyphVisibleProperty()); }
    void IsGlyphVisible(bool value) { SetValueAs(IsGlyphVisibleProperty(), value); }
    // Null until set, as is the drop image below, so test the result before using it.
    Image DragStartingImage() const { return GetValueAs<Image>(DragStartingImageProperty()); }
    void DragStartingImage(Image value) { SetValueAs(DragStartingImageProperty(), std::move(value)); }
    Image DropOverImage() const { return GetValueAs<Image>(DropOverImageProperty()); }
    void DropOverImage(Image value) { SetValueAs(DropOverImageProperty(), std::move(value)); }

private:
    // Defined in the source file; a new property needs a member there as well as an accessor here.
    struct Registrations;
    static Registrations const& StaticConstructor();
};

} // namespace Quillora::Services::DragAndDrop
