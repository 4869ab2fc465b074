/*
 * Checks how a list of preferred languages is built from locale variables, and how ResourceLoader
 * uses such a list to choose string tables and look up keys. PreferredLanguages reads variables
 * through a callback, so its cases do not touch the real environment. The loader tests hand the
 * list straight to the constructor: two of them read the program's own package, the others write
 * Resources.resw files into a temporary one. English (en-US) is the last resort for a key, so its
 * file must exist even when no language is asked for.
 */
#include <platform/appmodel/Package.h>
#include <platform/appmodel/ResourceLoader.h>
#include <platform/foundation/Exceptions.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace platform::appmodel;
using namespace platform::foundation;

namespace {

using Strings = std::vector<std::string>;

// The entries go into the root element unescaped, which lets a test pass broken XML on purpose. A
// second call for the same language replaces the file.
void WriteResources(std::filesystem::path const& package, std::string const& language, std::string const& entries)
{
    auto const folder = package / "Strings" / language;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Resources.resw", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>" << entries << "</root>";
}

// Neither argument is escaped, so both must already be valid XML text. The xml:space attribute
// asks for white space to be kept, which matters for a value made of blanks.
std::string Entry(std::string const& name, std::string const& value)
{
    return "<data name=\"" + name + "\" xml:space=\"preserve\"><value>" + value + "</value></data>";
}

} // namespace

TEST(ResourceLoaderTests, PreferredLanguagesComeFromTheLocaleVariables)
{
    struct Case {
        char const* name;
        std::map<std::string, std::string> environment;
        Strings expected;
    };
    // An encoding or @ suffix is dropped, the underscore becomes a hyphen, and a regional name is
    // followed by its bare language: de_DE.UTF-8 gives de-DE, then de. LANGUAGE is a
    // colon-separated list placed ahead of what LANG adds. An empty LC_ALL is passed over, but
    // C.UTF-8 counts as set, so LANG is not consulted and the list stays empty.
    Case const cases[] = {
        { "region then language", { { "LANG", "de_DE.UTF-8" } }, { "de-DE", "de" } },
        { "LANGUAGE list first", { { "LANGUAGE", "fr_CA:de" }, { "LANG", "en_US.UTF-8" } },
            { "fr-CA", "fr", "de", "en-US", "en" } },
        { "LC_ALL wins over LANG", { { "LC_ALL", "pt_BR" }, { "LANG", "de_DE" } }, { "pt-BR", "pt" } },
        { "empty variables are skipped", { { "LC_ALL", "" }, { "LC_MESSAGES", "sr_RS@latin" } }, { "sr-RS", "sr" } },
        { "C names no language", { { "LC_ALL", "C.UTF-8" }, { "LANG", "de_DE" } }, {} },
        { "duplicates once", { { "LANGUAGE", "de:de_DE" }, { "LANG", "de_DE.UTF-8" } }, { "de", "de-DE" } },
        { "nothing set", {}, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Plays the part of getenv, with nullopt for a variable the row does not set. The string
        // is wrapped in an optional by hand because the two branches need a common type.
        auto const lookup = [&](char const* variable) -> std::optional<std::string> {
            auto const it = c.environment.find(variable);
            return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(ResourceLoader::PreferredLanguages(lookup), c.expected);
    }
}

TEST(ResourceLoaderTests, PackageStringsInEnglish)
{
    ResourceLoader const loader(Package::InstalledLocationPath(), {});
    EXPECT_EQ(loader.Languages(), Strings { "en-US" });
    EXPECT_EQ(loader.GetString("AppDisplayName"), "Quillora");
    // An unknown key gives empty text, so a non-empty result is enough to show that the key
    // exists. The wording itself may change without breaking this test.
    for (char const* key :
        { "ExceptionEnumToBooleanConverterParameterMustBeAnEnumName", "ExceptionEnumToBooleanConverterValueMustBeAnEnum",
            "ExceptionSettingsStorageExtensionsFileNameIsNullOrEmpty", "ExceptionViewLifeTimeControlViewDisposal" }) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(loader.GetString(key).empty());
    }
    EXPECT_EQ(loader.GetString("NoSuchKey"), "");
    EXPECT_EQ(loader.GetString("appdisplayname"), "") << "keys are exact";
}

TEST(ResourceLoaderTests, PackageStringsInGermanFallBackToEnglish)
{
    ResourceLoader const english(Package::InstalledLocationPath(), {});
    ResourceLoader const german(Package::InstalledLocationPath(), { "de-DE", "de" });
    // The list asks for German twice, but de-DE appears once, and en-US is added at the end
    // without being asked for.
    EXPECT_EQ(german.Languages(), (Strings { "de-DE", "en-US" }));
    EXPECT_EQ(german.GetString("ExceptionSettingsStorageExtensionsFileNameIsNullOrEmpty"),
        "Der Dateiname fehlt oder ist leer.");
    // Compared with the English loader's answer and not with a literal, so the test holds whatever
    // the English wording is.
    EXPECT_EQ(german.GetString("ExceptionViewLifeTimeControlViewDisposal"),
        english.GetString("ExceptionViewLifeTimeControlViewDisposal"));
    EXPECT_EQ(german.GetString("NoSuchKey"), "");
}

TEST(ResourceLoaderTests, LanguagesAreMatchedInPreferenceOrder)
{
    testsupport::TemporaryFolder package;
    WriteResources(package.Path(), "en-US", Entry("A", "english a") + Entry("B", "english b") + Entry("C", "english c"));
    WriteResources(package.Path(), "de-DE", Entry("A", "deutsch a"));
    WriteResources(package.Path(), "fr-FR", Entry("A", "français a") + Entry("B", "français b") + Entry("Blank", "  "));

    // Austrian German has no folder of its own: the bare language takes de-DE.
    ResourceLoader const loader(package.Path().string(), { "de-AT", "it", "fr" });
    // Of the three wishes, de-AT ends up at de-DE, it finds no folder and is dropped, and fr takes
    // fr-FR.
    EXPECT_EQ(loader.Languages(), (Strings { "de-DE", "fr-FR", "en-US" }));
    // A is in all three tables and the first one wins. B is missing from the German table, so
    // French supplies it, and C is found only in English.
    EXPECT_EQ(loader.GetString("A"), "deutsch a");
    EXPECT_EQ(loader.GetString("B"), "français b");
    EXPECT_EQ(loader.GetString("C"), "english c");
    EXPECT_EQ(loader.GetString("Blank"), "  ") << "a blank value is kept";
}

TEST(ResourceLoaderTests, BadPackagesAreRefusedNamingTheFile)
{
    testsupport::TemporaryFolder package;
    auto const english = (package.Path() / "Strings" / "en-US" / "Resources.resw").string();
    // The folder is still empty here, so this has to run before the loop writes the first English
    // file.
    try {
        ResourceLoader const loader(package.Path().string(), {});
        ADD_FAILURE() << "a package without English strings was accepted";
    } catch (FileNotFoundException const& error) {
        EXPECT_EQ(error.Path(), english);
    }

    struct Case {
        char const* name;
        std::string entries;
    };
    // The first row closes data while value is still open, the second uses one key twice, and the
    // third leaves out the name attribute.
    Case const cases[] = {
        { "not XML", "<data name=\"A\"><value>unterminated</data>" },
        { "defined twice", Entry("A", "one") + Entry("A", "two") },
        { "no name", "<data><value>nameless</value></data>" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites the same English file, so the path expected in the error stays the
        // same for all of them.
        WriteResources(package.Path(), "en-US", c.entries);
        try {
            ResourceLoader const loader(package.Path().string(), {});
            ADD_FAILURE() << "accepted";
        } catch (InvalidDataException const& error) {
            EXPECT_EQ(error.Path(), english);
        }
    }
}
