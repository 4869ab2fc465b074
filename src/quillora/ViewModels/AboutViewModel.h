#pragma once

#include "../Helpers/Observable.h"

#include <optional>
#include <string>

namespace Quillora::ViewModels {

// The about dialog's view model: the version of the installed package as
// text. Lives in a std::shared_ptr (it is the sender of its notifications).
class AboutViewModel final : public Helpers::Observable {
public:
    PLATFORM_OBJECT_TYPE("Quillora.ViewModels.AboutViewModel", Helpers::Observable)

    // Computes the version at once (Initialize); a package that cannot be
    // read fails the construction.
    AboutViewModel();

    std::optional<std::string> const& VersionNumber() const { return _versionNumber; }
    // Notifies "VersionNumber" only when the text differs.
    void VersionNumber(std::optional<std::string> value);

    // Reads the package version again into VersionNumber.
    void Initialize();

private:
    // "Major.Minor.Build.Revision" of the running package, in plain decimal.
    static std::string GetVersionNumber();

    std::optional<std::string> _versionNumber;
};

} // namespace Quillora::ViewModels
