#pragma once

#include "../datatransfer/DataPackage.h"
#include "../foundation/Object.h"
#include "media/imaging/BitmapImage.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::xaml {

// What a drag shows while it moves. Headless, the content is only recorded.
class DragUI final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DragUI", foundation::Object)

    // The image shown under the pointer; null for the default.
    std::shared_ptr<media::imaging::BitmapImage> const& ContentImage() const { return _contentImage; }
    void SetContentFromBitmapImage(std::shared_ptr<media::imaging::BitmapImage> bitmapImage)
    {
        _contentImage = std::move(bitmapImage);
    }

private:
    std::shared_ptr<media::imaging::BitmapImage> _contentImage;
};

// The start of a drag from an element: the handlers fill the data package or
// cancel the drag.
class DragStartingEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DragStartingEventArgs", foundation::Object)

    DragStartingEventArgs()
        : _data(std::make_shared<datatransfer::DataPackage>())
        , _dragUI(std::make_shared<xaml::DragUI>())
    {
    }

    std::shared_ptr<datatransfer::DataPackage> Data() const { return _data; }
    std::shared_ptr<xaml::DragUI> DragUI() const { return _dragUI; }
    bool Cancel() const { return _cancel; }
    void Cancel(bool value) { _cancel = value; }

private:
    std::shared_ptr<datatransfer::DataPackage> const _data;
    std::shared_ptr<xaml::DragUI> const _dragUI;
    bool _cancel = false;
};

} // namespace platform::xaml
