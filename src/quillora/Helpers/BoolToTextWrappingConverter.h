#pragma once

#include <platform/foundation/Object.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/data/IValueConverter.h>

#include <string>

namespace Quillora::Helpers {

// Binds a switch to a wrapping value: on means NoWrap, or, with the converter
// parameter "Reverse" (exact case), on means wrapping. WrapWholeWords is never
// produced. The target type and language are not used.
class BoolToTextWrappingConverter final : public platform::foundation::Object,
                                          public platform::xaml::data::IValueConverter {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Helpers.BoolToTextWrappingConverter", platform::foundation::Object)

    BoolToTextWrappingConverter() = default;

    // The value must be a boxed TextWrapping: another kind is an
    // InvalidCastException, none a NullReferenceException.
    platform::foundation::IInspectable Convert(platform::foundation::IInspectable value,
        platform::foundation::TypeName targetType, platform::foundation::IInspectable parameter,
        std::string language) override;
    // The value must be a boxed boolean, with the same errors.
    platform::foundation::IInspectable ConvertBack(platform::foundation::IInspectable value,
        platform::foundation::TypeName targetType, platform::foundation::IInspectable parameter,
        std::string language) override;
};

} // namespace Quillora::Helpers
