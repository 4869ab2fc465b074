#pragma once

#include <platform/appmodel/ResourceLoader.h>

#include <memory>
#include <string>

namespace Quillora::Helpers {

// Looks keys up in the package's localized string resources.
class ResourceExtensions {
public:
    // The text of the key in the package's default string resources; what a
    // key without a text gives is what the loader returns.
    static std::string GetLocalized(std::string const& resourceKey);

private:
    static platform::appmodel::ResourceLoader& _resLoader();
};

} // namespace Quillora::Helpers
