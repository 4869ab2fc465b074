#pragma once

#include <string>
#include <vector>

namespace desktop {

enum class CommandLineAction {
    Start,
    ShowHelp,
    ShowVersion,
    Fail,
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::Start;
    std::vector<std::string> files;
    std::string arguments; // the arguments as given, joined by spaces: a launch's Arguments
    std::string error; // for Fail: what was wrong, in words for the user
};

// Reads the arguments that follow the program's name. "--help" wins over
// "--version", and both win over an unknown option, so "quillora --bad --help"
// still shows the help. After "--" every argument is a file name.
CommandLine ParseCommandLine(std::vector<std::string> const& arguments);

// "quillora 1.0.0", without a line break.
std::string VersionText();
std::string Version();
std::string UsageText();

} // namespace desktop
