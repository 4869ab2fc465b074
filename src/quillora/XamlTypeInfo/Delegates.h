#pragma once

#include <platform/foundation/Object.h>

#include <functional>
#include <string>

namespace Quillora::XamlTypeInfo {

// The callables that the registry's type and member objects hold; each is
// bound to one operation of the registry. Empty until set.

// A new instance of the type.
using Activator = std::function<platform::foundation::IInspectable()>;
using AddToCollection
    = std::function<void(platform::foundation::IInspectable const& instance, platform::foundation::IInspectable const& item)>;
using AddToDictionary = std::function<void(platform::foundation::IInspectable const& instance,
    platform::foundation::IInspectable const& key, platform::foundation::IInspectable const& item)>;
using CreateFromStringMethod = std::function<platform::foundation::IInspectable(std::string const& text)>;
// The member's value on the instance.
using Getter = std::function<platform::foundation::IInspectable(platform::foundation::IInspectable const& instance)>;
using Setter
    = std::function<void(platform::foundation::IInspectable const& instance, platform::foundation::IInspectable const& value)>;

} // namespace Quillora::XamlTypeInfo
