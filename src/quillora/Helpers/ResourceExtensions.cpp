#include "ResourceExtensions.h"

namespace Quillora::Helpers {

std::string ResourceExtensions::GetLocalized(std::string const& resourceKey)
{
    return _resLoader().GetString(resourceKey);
}

platform::appmodel::ResourceLoader& ResourceExtensions::_resLoader()
{
    // Made on first use and kept for the process. Should making it fail (a
    // package without its strings), the next call tries again.
    static platform::appmodel::ResourceLoader loader;
    return loader;
}

} // namespace Quillora::Helpers
