/*
 * Merges the string files of several languages into one key-to-text table when the loader is
 * constructed, and answers lookups from that table. PreferredLanguages turns environment locales
 * into ordered tags, and the constructor maps each tag to an existing folder through FindFolder,
 * with AddUnique dropping repeats. LoadInto then reads the folders in that order, and the first
 * one to supply a key keeps it. The order of _languages must therefore be settled before loading
 * starts. GetString does not touch the files.
 */
#include "ResourceLoader.h"

#include "Package.h"

#include "../foundation/Exceptions.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform::appmodel {

using foundation::FileNotFoundException;
using foundation::InvalidDataException;
using foundation::IOException;

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Passing both ends makes texts of different length unequal, so "de" does not match "de-DE".
    // The unsigned char parameters matter because tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view PrimaryLanguage(std::string_view tag)
{
    // Without a hyphen find gives npos and the whole tag is returned. The result is a view into
    // the caller's text and must not outlive it.
    return tag.substr(0, tag.find('-'));
}

void AddUnique(std::vector<std::string>& list, std::string tag)
{
    // The first spelling and position win. Empty tags are dropped here, which is how a "C" locale
    // disappears from the list.
    auto const same = [&](std::string const& present) { return EqualsIgnoringCase(present, tag); };
    if (!tag.empty() && std::none_of(list.begin(), list.end(), same))
        list.push_back(std::move(tag));
}

// "de_DE.UTF-8@euro" -> "de-DE"; "C" and "POSIX" name no language.
std::string LocaleToTag(std::string_view locale)
{
    // The cut comes before the comparison so that "C.UTF-8" is also recognised as "C".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return {};
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

// The folder of Strings/ that serves the tag: the one of that name; else the
// folder of its bare language; else the first regional folder of that
// language ("de-AT" -> "de" -> "de-DE").
std::optional<std::string> FindFolder(std::vector<std::string> const& folders, std::string const& tag)
{
    // Three full passes, not one, let an exact name win wherever it stands: with "de" and "de-DE"
    // present, the tag "de-DE" takes its own folder although "de" sorts first.
    auto const language = PrimaryLanguage(tag);
    for (auto const& folder : folders) {
        if (EqualsIgnoringCase(folder, tag))
            return folder;
    }
    for (auto const& folder : folders) {
        if (EqualsIgnoringCase(folder, language))
            return folder;
    }
    // The tag's own region plays no part here: "en-GB" is served by "en-US" if that is the first
    // English folder.
    for (auto const& folder : folders) {
        if (EqualsIgnoringCase(PrimaryLanguage(folder), language))
            return folder;
    }
    return std::nullopt;
}

// Adds the file's entries that are not there yet, so earlier (more preferred)
// languages win.
void LoadInto(std::unordered_map<std::string, std::string>& strings, std::string const& file)
{
    pugi::xml_document document;
    // Keep a value that is all blanks (xml:space="preserve") instead of dropping it.
    auto const loaded = document.load_file(file.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (loaded.status == pugi::status_file_not_found)
        throw FileNotFoundException("The string resource file is missing", file);
    if (loaded.status == pugi::status_io_error || loaded.status == pugi::status_out_of_memory)
        throw IOException("The string resource file cannot be read", file);
    if (!loaded)
        throw InvalidDataException(std::string("The string resource file is not valid XML (") + loaded.description()
                + " at offset " + std::to_string(loaded.offset) + ")",
            file);
    auto const root = document.child("root");
    if (!root)
        throw InvalidDataException("The string resource file has no <root> element", file);

    // Collecting into a separate map tells a key repeated within this file, which is an error,
    // from one an earlier language already supplied, which is normal. It also leaves strings
    // untouched when this file throws.
    std::unordered_map<std::string, std::string> mine;
    for (auto const data : root.children("data")) {
        // Entries with a type are references to files or other kinds of resource, not strings.
        if (data.attribute("type") || data.attribute("mimetype"))
            continue;
        std::string const name = data.attribute("name").value();
        if (name.empty())
            throw InvalidDataException("A string resource has no name", file);
        // A missing or empty <value> is stored as empty text, and that entry still hides the text
        // of a less preferred language.
        if (!mine.try_emplace(name, data.child("value").text().get()).second)
            throw InvalidDataException("The string resource '" + name + "' is defined twice", file);
    }
    for (auto& [name, text] : mine)
        strings.try_emplace(name, std::move(text));
}

} // namespace

ResourceLoader::ResourceLoader()
    : ResourceLoader(Package::InstalledLocationPath(), PreferredLanguages())
{
}

ResourceLoader::ResourceLoader(std::string const& packagePath, std::vector<std::string> const& languages)
{
    auto const stringsFolder = std::filesystem::path(packagePath) / "Strings";
    std::vector<std::string> folders;
    std::error_code error;
    // If the Strings folder is missing, error is set and the loop does not run; the check for the
    // default folder below then throws.
    for (std::filesystem::directory_iterator it(stringsFolder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error))
            folders.push_back(it->path().filename().string());
    }
    std::sort(folders.begin(), folders.end()); // a fixed choice among regional folders

    std::vector<std::string> wanted = languages;
    // Appended last, the default ranks lowest unless the caller already listed it. For "de-AT" and
    // "fr" with folders "de-DE" and "en-US", the result is "de-DE", "en-US".
    wanted.emplace_back(DefaultLanguage);
    for (auto const& tag : wanted) {
        if (auto folder = FindFolder(folders, tag))
            AddUnique(_languages, std::move(*folder));
    }
    // The name itself is checked because FindFolder may have answered the default tag with "en" or
    // another English region.
    auto const hasDefault = [](std::string const& folder) { return EqualsIgnoringCase(folder, DefaultLanguage); };
    if (std::none_of(_languages.begin(), _languages.end(), hasDefault))
        throw FileNotFoundException("The default string resources are missing",
            (stringsFolder / DefaultLanguage / "Resources.resw").string());

    // Each chosen folder must hold a Resources.resw; LoadInto throws for one that does not,
    // whichever language it is.
    for (auto const& folder : _languages)
        LoadInto(_strings, (stringsFolder / folder / "Resources.resw").string());
}

std::string ResourceLoader::GetString(std::string const& resource) const
{
    auto const it = _strings.find(resource);
    return it == _strings.end() ? std::string() : it->second;
}

std::vector<std::string> ResourceLoader::PreferredLanguages(EnvironmentLookup const& lookup)
{
    std::vector<std::string> locales;
    if (auto const list = lookup("LANGUAGE")) {
        std::string_view rest = *list;
        // "de::fr" yields "de", an empty piece and "fr"; AddUnique later discards the empty one.
        while (!rest.empty()) {
            auto const colon = rest.find(':');
            locales.emplace_back(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // An empty variable counts as unset and the search moves on. The locale found follows the
    // $LANGUAGE entries and does not replace them.
    for (char const* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (auto const locale = lookup(name); locale && !locale->empty()) {
            locales.push_back(*locale);
            break;
        }
    }

    std::vector<std::string> tags;
    // The bare language goes directly behind its regional tag, ahead of the next locale. $LANGUAGE
    // "de_AT:fr" with $LANG "en_US.UTF-8" gives de-AT, de, fr, en-US, en.
    for (auto const& locale : locales) {
        auto const tag = LocaleToTag(locale);
        AddUnique(tags, tag);
        if (tag.find('-') != std::string::npos)
            AddUnique(tags, std::string(PrimaryLanguage(tag)));
    }
    return tags;
}

std::vector<std::string> ResourceLoader::PreferredLanguages()
{
    return PreferredLanguages([](char const* name) -> std::optional<std::string> {
        // The value is copied because a later change to the environment may invalidate the pointer
        // getenv returns.
        if (auto const* value = std::getenv(name))
            return std::string(value);
        return std::nullopt;
    });
}

} // namespace platform::appmodel
