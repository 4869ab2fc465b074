#pragma once

#include "../datatransfer/DataPackage.h"
#include "../foundation/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::xaml {

// What a drag shows while it moves. Headless, the content is only recorded.
class DragUI final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.DragUI", foundation::Object)

    // The address of the image shown under the pointer, absent for the default.
    std::optional<std::string> const& ContentImage() const { return _contentImage; }
    void SetContentFromBitmapImage(std::string imageAddress) { _contentImage = std::move(imageAddress); }

private:
    std::optional<std::string> _contentImage;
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
