#include "CommandLine.h"

namespace desktop {

CommandLine ParseCommandLine(std::vector<std::string> const& arguments)
{
    CommandLine result;
    bool help = false;
    bool version = false;
    std::string unknown;
    bool optionsEnded = false;
    for (auto const& argument : arguments) {
        // A lone "-" is a name like any other, not an option.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            result.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (unknown.empty()) {
            unknown = argument;
        }
    }
    if (help) {
        result.action = CommandLineAction::ShowHelp;
    } else if (version) {
        result.action = CommandLineAction::ShowVersion;
    } else if (!unknown.empty()) {
        result.action = CommandLineAction::Fail;
        result.error = "unknown option '" + unknown + "'";
    }
    return result;
}

std::string Version()
{
    return QUILLORA_VERSION;
}

std::string VersionText()
{
    return "quillora " + Version();
}

std::string UsageText()
{
    return "Usage: quillora [OPTION]... [FILE]...\n"
           "A plain-text editor.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "  --             take every argument after it as a file name\n"
           "\n"
           "Qt's own options, such as -platform NAME, are accepted too.\n"
           "A FILE named is opened in the editor.\n";
}

} // namespace desktop
