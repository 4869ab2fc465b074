/*
 * Construction and a later Initialize take the same path: the package version is formatted as
 * text, then stored through the notifying setter.
 */
#include "AboutViewModel.h"

#include <platform/appmodel/Package.h>

namespace Quillora::ViewModels {

AboutViewModel::AboutViewModel()
{
    Initialize();
}

void AboutViewModel::VersionNumber(std::optional<std::string> value)
{
    Set(_versionNumber, value, "VersionNumber");
}

void AboutViewModel::Initialize()
{
    VersionNumber(GetVersionNumber());
}

std::string AboutViewModel::GetVersionNumber()
{
    auto const version = platform::appmodel::Package::Current()->Id()->Version();
    return std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." + std::to_string(version.Build) + "."
        + std::to_string(version.Revision);
}

} // namespace Quillora::ViewModels
