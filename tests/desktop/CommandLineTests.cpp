/*
 * Pins down how ParseCommandLine turns an argument list into an action, file names, an error text
 * and a joined copy of the arguments. A table covers the mix of options and files, and two further
 * tests look at the error's wording and at names and arguments kept as given.
 */
#include <desktop/CommandLine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using desktop::CommandLineAction;

TEST(CommandLineTests, SortsArgumentsIntoOptionsAndFiles)
{
    struct Case {
        std::vector<std::string> arguments;
        CommandLineAction action;
        std::vector<std::string> files;
    };
    // Help wins over version, and both win over an unknown option. A lone "-" is a file. The first
    // "--" is dropped and makes the rest files, so {"--", "--help", "-x", "--"} yields three, the
    // last "--" among them. Files found before a failure are still returned.
    std::vector<Case> const cases = {
        {{}, CommandLineAction::Start, {}},
        {{"notes.txt", "b c.txt"}, CommandLineAction::Start, {"notes.txt", "b c.txt"}},
        {{"-"}, CommandLineAction::Start, {"-"}},
        {{"--help"}, CommandLineAction::ShowHelp, {}},
        {{"-h"}, CommandLineAction::ShowHelp, {}},
        {{"notes.txt", "--version"}, CommandLineAction::ShowVersion, {"notes.txt"}},
        {{"--version", "--help"}, CommandLineAction::ShowHelp, {}},
        {{"--bogus", "--help"}, CommandLineAction::ShowHelp, {}},
        {{"--bogus", "--version"}, CommandLineAction::ShowVersion, {}},
        {{"--", "--help", "-x", "--"}, CommandLineAction::Start, {"--help", "-x", "--"}},
        {{"a.txt", "--", "-b.txt"}, CommandLineAction::Start, {"a.txt", "-b.txt"}},
        {{"--bogus"}, CommandLineAction::Fail, {}},
        {{"a.txt", "-x", "--version=2"}, CommandLineAction::Fail, {"a.txt"}},
    };
    for (auto const& c : cases) {
        std::string joined;
        for (auto const& argument : c.arguments) {
            joined += " [" + argument + "]";
        }
        // Names the failing row, as in "arguments: [notes.txt] [--version]".
        SCOPED_TRACE("arguments:" + joined);
        auto const result = desktop::ParseCommandLine(c.arguments);
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.files, c.files);
        // An error text goes with Fail and with no other action.
        EXPECT_EQ(result.error.empty(), c.action != CommandLineAction::Fail);
    }
}

TEST(CommandLineTests, ErrorNamesTheFirstUnknownOption)
{
    auto const result = desktop::ParseCommandLine({"-x", "--other"});
    ASSERT_EQ(result.action, CommandLineAction::Fail);
    EXPECT_NE(result.error.find("'-x'"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("--other"), std::string::npos) << result.error;
}

TEST(CommandLineTests, KeepsTheArgumentsAndTheNamesAsGiven)
{
    EXPECT_EQ(desktop::ParseCommandLine({}).arguments, "");
    // Joined with single spaces and without quotes, so the text does not show that "two words" was
    // one argument.
    EXPECT_EQ(desktop::ParseCommandLine({"--", "-x", "two words"}).arguments, "-- -x two words");
    // A name that is not UTF-8 keeps its bytes.
    EXPECT_EQ(desktop::ParseCommandLine({"caf\xe9.txt", "--", "-\xff"}).files,
        (std::vector<std::string> {"caf\xe9.txt", "-\xff"}));
    // "--version=2" sets the option but is no request for the version.
    auto const misused = desktop::ParseCommandLine({"--version=2"});
    EXPECT_EQ(misused.action, CommandLineAction::Fail);
    EXPECT_NE(misused.error.find("--version"), std::string::npos) << misused.error;
}
