#pragma once

#include <platform/foundation/Object.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/data/IValueConverter.h>

#include <string>

namespace Quillora::Helpers {

// Binds radio buttons to an enumeration value: each button's converter
// parameter names the value it stands for (exact case). Knows the platform's
// ElementTheme and TextWrapping. The target type and language are not used.
class EnumToBooleanConverter final : public platform::foundation::Object, public platform::xaml::data::IValueConverter {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Helpers.EnumToBooleanConverter", platform::foundation::Object)

    EnumToBooleanConverter() = default;

    // The enumeration that values and parameters belong to.
    platform::foundation::TypeName EnumType() const { return _enumType; }
    void EnumType(platform::foundation::TypeName value) { _enumType = value; }

    // A boxed boolean: whether the value is the one the parameter names. A
    // parameter that is not a text, and then a value that is not a defined
    // value of EnumType, are ArgumentExceptions with the localized messages
    // "ExceptionEnumToBooleanConverterParameterMustBeAnEnumName" and
    // "ExceptionEnumToBooleanConverterValueMustBeAnEnum"; a name that is no
    // value of EnumType is an ArgumentException too.
    platform::foundation::IInspectable Convert(platform::foundation::IInspectable value,
        platform::foundation::TypeName targetType, platform::foundation::IInspectable parameter,
        std::string language) override;
    // The boxed value the parameter names, whatever the value (checked or not).
    // Parameter errors as for Convert.
    platform::foundation::IInspectable ConvertBack(platform::foundation::IInspectable value,
        platform::foundation::TypeName targetType, platform::foundation::IInspectable parameter,
        std::string language) override;

private:
    platform::foundation::TypeName _enumType;
};

} // namespace Quillora::Helpers
