#pragma once

#include "../ImageSource.h"

#include "../../../foundation/Uri.h"

#include <memory>

namespace platform::xaml::media::imaging {

// An image loaded from an address. Headless, only the address is kept.
class BitmapImage final : public ImageSource {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Media.Imaging.BitmapImage", ImageSource)

    BitmapImage() = default;
    explicit BitmapImage(std::shared_ptr<foundation::Uri> uriSource)
        : _uriSource(std::move(uriSource))
    {
    }

    std::shared_ptr<foundation::Uri> UriSource() const { return _uriSource; }
    void UriSource(std::shared_ptr<foundation::Uri> value) { _uriSource = std::move(value); }

private:
    std::shared_ptr<foundation::Uri> _uriSource;
};

} // namespace platform::xaml::media::imaging
