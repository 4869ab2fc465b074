#pragma once

#include "../datatransfer/DataPackage.h"
#include "../foundation/Object.h"
#include "media/imaging/BitmapImage.h"

#include <memory>
#include <string>

namespace platform::xaml {

// How the drag looks while it is over an element, as that element's
// handlers set it: a caption, what of the visual is shown, and an image.
class DragUIOverride final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DragUIOverride", foundation::Object)

    std::string const& Caption() const { return _caption; }
    void Caption(std::string value) { _caption = std::move(value); }
    bool IsCaptionVisible() const { return _isCaptionVisible; }
    void IsCaptionVisible(bool value) { _isCaptionVisible = value; }
    bool IsContentVisible() const { return _isContentVisible; }
    void IsContentVisible(bool value) { _isContentVisible = value; }
    bool IsGlyphVisible() const { return _isGlyphVisible; }
    void IsGlyphVisible(bool value) { _isGlyphVisible = value; }
    // Null for the drag's own content.
    std::shared_ptr<media::imaging::BitmapImage> const& ContentImage() const { return _contentImage; }
    void SetContentFromBitmapImage(std::shared_ptr<media::imaging::BitmapImage> bitmapImage)
    {
        _contentImage = std::move(bitmapImage);
    }

private:
    std::string _caption;
    bool _isCaptionVisible = true;
    bool _isContentVisible = true;
    bool _isGlyphVisible = true;
    std::shared_ptr<media::imaging::BitmapImage> _contentImage;
};

// What a drag over or a drop onto an element carries: the data, and what the
// target answers (the operation it accepts, whether it handled the event).
class DragEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DragEventArgs", foundation::Object)

    explicit DragEventArgs(std::shared_ptr<datatransfer::DataPackageView> dataView)
        : _dataView(std::move(dataView))
    {
    }

    std::shared_ptr<datatransfer::DataPackageView> DataView() const { return _dataView; }

    datatransfer::DataPackageOperation AcceptedOperation() const { return _acceptedOperation; }
    void AcceptedOperation(datatransfer::DataPackageOperation value) { _acceptedOperation = value; }
    // The same object for this event's life.
    std::shared_ptr<xaml::DragUIOverride> const& DragUIOverride() const { return _dragUIOverride; }
    bool Handled() const { return _handled; }
    void Handled(bool value) { _handled = value; }

private:
    std::shared_ptr<datatransfer::DataPackageView> const _dataView;
    datatransfer::DataPackageOperation _acceptedOperation = datatransfer::DataPackageOperation::None;
    bool _handled = false;
    std::shared_ptr<xaml::DragUIOverride> const _dragUIOverride = std::make_shared<xaml::DragUIOverride>();
};

} // namespace platform::xaml
