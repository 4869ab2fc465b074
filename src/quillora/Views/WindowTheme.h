#pragma once

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/ElementTheme.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/Window.h>

#include <memory>

namespace Quillora::Views {

// The RequestedTheme of the window's content, which a dialog copies before its
// markup loads; content that is absent or not a framework element is a
// NullReferenceException.
inline platform::xaml::ElementTheme WindowContentTheme()
{
    auto const content
        = std::dynamic_pointer_cast<platform::xaml::FrameworkElement>(platform::xaml::Window::Current()->Content());
    if (!content)
        throw platform::foundation::NullReferenceException();
    return content->RequestedTheme();
}

} // namespace Quillora::Views
