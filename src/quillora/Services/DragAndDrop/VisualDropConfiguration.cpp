/*
 * Registers the properties behind a drag's look and hands out their identifiers. One static object
 * holds them; the constructor and the accessors go through StaticConstructor, so whichever runs
 * first does the registering.
 */
#include "VisualDropConfiguration.h"

namespace Quillora::Services::DragAndDrop {

using platform::xaml::RegisterProperty;

struct VisualDropConfiguration::Registrations {
    // The default is a present, empty text; std::nullopt is a different value and has to be set
    // explicitly.
    Property Caption = RegisterProperty<std::optional<std::string>, VisualDropConfiguration>("Caption", std::string());
    Property IsCaptionVisible = RegisterProperty<bool, VisualDropConfiguration>("IsCaptionVisible", true);
    Property IsContentVisible = RegisterProperty<bool, VisualDropConfiguration>("IsContentVisible", true);
    Property IsGlyphVisible = RegisterProperty<bool, VisualDropConfiguration>("IsGlyphVisible", true);
    // Both images default to null, meaning that none has been chosen.
    Property DragStartingImage = RegisterProperty<Image, VisualDropConfiguration>("DragStartingImage", nullptr);
    Property DropOverImage = RegisterProperty<Image, VisualDropConfiguration>("DropOverImage", nullptr);
};

VisualDropConfiguration::Registrations const& VisualDropConfiguration::StaticConstructor()
{
    static Registrations const registrations;
    return registrations;
}

VisualDropConfiguration::VisualDropConfiguration()
{
    // Makes the properties exist before the new object is used, even when no accessor ran earlier.
    StaticConstructor();
}

auto VisualDropConfiguration::CaptionProperty() -> Property const& { return StaticConstructor().Caption; }
auto VisualDropConfiguration::IsCaptionVisibleProperty() -> Property const& { return StaticConstructor().IsCaptionVisible; }
auto VisualDropConfiguration::IsContentVisibleProperty() -> Property const& { return StaticConstructor().IsContentVisible; }
auto VisualDropConfiguration::IsGlyphVisibleProperty() -> Property const& { return StaticConstructor().IsGlyphVisible; }
auto VisualDropConfiguration::DragStartingImageProperty() -> Property const&
{
    return StaticConstructor().DragStartingImage;
}
auto VisualDropConfiguration::DropOverImageProperty() -> Property const& { return StaticConstructor().DropOverImage; }

} // namespace Quillora::Services::DragAndDrop
