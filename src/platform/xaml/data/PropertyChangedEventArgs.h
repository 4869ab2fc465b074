#pragma once

#include "../../foundation/Object.h"

#include <optional>
#include <string>

namespace platform::xaml::data {

// Names the property that changed. An absent name stays absent (listeners read
// it as "every property may have changed"); it is never turned into "".
class PropertyChangedEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Data.PropertyChangedEventArgs", foundation::Object)

    explicit PropertyChangedEventArgs(std::optional<std::string> propertyName);

    std::optional<std::string> const& PropertyName() const { return _propertyName; }

private:
    std::optional<std::string> const _propertyName;
};

} // namespace platform::xaml::data
