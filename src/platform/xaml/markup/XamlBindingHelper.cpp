/*
 * Turns a loosely typed value into one of a requested type. Null and values that already fit pass
 * straight through; boxed text goes first to the platform's types and, if none of them reads it,
 * to the application's registry. A value that is not text is refused before either is asked, and
 * an error raised by a type's own text reader reaches the caller unchanged.
 */
#include "XamlBindingHelper.h"

#include "PlatformTypes.h"

#include "../Application.h"

#include "../../foundation/Exceptions.h"
#include "../../foundation/PropertyValue.h"

namespace platform::xaml::markup {

using foundation::IInspectable;

IInspectable XamlBindingHelper::ConvertValue(foundation::Type const& type, IInspectable value)
{
    if (!value || type == foundation::Object::StaticType() || value->GetType().IsOrDerivesFrom(type))
        return value;
    // Reads value without a null test, which holds because null has already returned above.
    auto const cannot = [&] {
        return foundation::ArgumentException("A value of type '" + value->GetType().FullName()
                + "' cannot be converted to '" + type.FullName() + "'",
            "value");
    };
    auto const text = foundation::TryUnbox<std::string>(value);
    if (!text)
        throw cannot();
    if (auto const described = PlatformTypes::Instance().Find(type); described && described->HasFromString())
        return described->CreateFromString(*text);
    if (auto const application = Application::Current()) {
        if (auto const provider = application->MetadataProvider()) {
            if (auto const xamlType = provider->GetXamlType(type)) {
                try {
                    return xamlType->CreateFromString(*text);
                } catch (foundation::NotImplementedException const&) {
                    throw cannot(); // a platform type the registry only names
                }
            }
        }
    }
    throw cannot();
}

} // namespace platform::xaml::markup
