#pragma once

#include "../../foundation/Object.h"
#include "../../foundation/PropertyValue.h"

#include <string>

namespace platform::xaml::data {

// Converts a bound value on its way from the source to the target (Convert)
// and back (ConvertBack). The target type says what the other side expects;
// the parameter is the binding's converter parameter and may be absent.
class IValueConverter {
public:
    virtual ~IValueConverter() = default;

    virtual foundation::IInspectable Convert(foundation::IInspectable value, foundation::TypeName targetType,
        foundation::IInspectable parameter, std::string language)
        = 0;
    virtual foundation::IInspectable ConvertBack(foundation::IInspectable value, foundation::TypeName targetType,
        foundation::IInspectable parameter, std::string language)
        = 0;
};

} // namespace platform::xaml::data
