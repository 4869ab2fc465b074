/*
 * A concrete button that adds only its type name to ButtonBase.
 */
#pragma once

#include "primitives/ButtonBase.h"

namespace platform::xaml::controls {

class Button : public primitives::ButtonBase {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Button", primitives::ButtonBase)
    Button() = default;
};

} // namespace platform::xaml::controls
