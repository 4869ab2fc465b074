#pragma once

#include "../DependencyObject.h"

namespace platform::xaml::media {

// Something an image can show.
class ImageSource : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Media.ImageSource", DependencyObject)

protected:
    ImageSource() = default;
};

} // namespace platform::xaml::media
