#pragma once

#include "../foundation/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::appmodel {

// The package's localized strings: "<package>/Strings/<language>/Resources.resw"
// (an XML file of <data name="Key"><value>Text</value></data> entries). A key
// is looked up in the preferred languages in order, then in the default
// language en-US; every file is read once, when the loader is made.
class ResourceLoader final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.Resources.ResourceLoader", foundation::Object)

    static constexpr char DefaultLanguage[] = "en-US";

    // The default string resources of the installed package, in the languages
    // of the process environment.
    ResourceLoader();
    // The strings of the package in that folder, in those languages (tags such
    // as "de-DE" or "de"; a tag without a folder of its own takes the folder
    // of its language, or a regional one: "de-AT" is served by "de-DE").
    // A preferred language the package lacks is skipped; a missing en-US file
    // is a FileNotFoundException and a malformed file an InvalidDataException,
    // both naming the file.
    ResourceLoader(std::string const& packagePath, std::vector<std::string> const& languages);

    // The text of the key; the empty text when no language has it (the
    // platform does not report a missing key).
    std::string GetString(std::string const& resource) const;

    // The languages the loader consulted, most preferred first (folder names).
    std::vector<std::string> const& Languages() const { return _languages; }

    using EnvironmentLookup = std::function<std::optional<std::string>(char const* name)>;
    // The preferred languages of the environment: the list in $LANGUAGE
    // (colon-separated), then the first set of $LC_ALL, $LC_MESSAGES, $LANG.
    // "de_DE.UTF-8" gives "de-DE" and then "de"; "C" and "POSIX" give nothing.
    static std::vector<std::string> PreferredLanguages(EnvironmentLookup const& lookup);
    static std::vector<std::string> PreferredLanguages();

private:
    std::vector<std::string> _languages;
    std::unordered_map<std::string, std::string> _strings;
};

} // namespace platform::appmodel
