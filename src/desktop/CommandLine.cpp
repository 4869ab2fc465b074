#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace desktop {

namespace {

// An option's name as it was written: "-x" for one letter, "--name" else.
std::string AsWritten(QString const& name)
{
    return (name.size() == 1 ? "-" : "--") + name.toStdString();
}

} // namespace

CommandLine ParseCommandLine(std::vector<std::string> const& arguments)
{
    // QCommandLineParser needs no application object, so this runs before
    // the one that needs a display. The first entry is the program's name.
    QStringList list { QStringLiteral("quillora") };
    for (auto const& argument : arguments)
        list << QString::fromStdString(argument);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    QCommandLineOption const help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    QCommandLineOption const version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    bool const parsed = parser.parse(list);

    // The files are taken from the arguments themselves, by the parser's own
    // rule (every argument after "--", "-" alone, anything not starting with
    // "-"), so a name that is not UTF-8 keeps its bytes.
    CommandLine result;
    bool optionsEnded = false;
    for (auto const& argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument[0] != '-')
            result.files.push_back(argument);
        else if (argument == "--")
            optionsEnded = true;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i)
        result.arguments += (i == 0 ? "" : " ") + arguments[i];

    // "--help" wins over "--version", and both over an unknown option, so
    // the help is still there for someone who mistyped another option.
    // "--version=2" sets the option but is an error of its own.
    bool const versionMisused = parser.errorText().contains(QLatin1String("'--version'"));
    if (parser.isSet(help)) {
        result.action = CommandLineAction::ShowHelp;
    } else if (parser.isSet(version) && !versionMisused) {
        result.action = CommandLineAction::ShowVersion;
    } else if (!parsed) {
        result.action = CommandLineAction::Fail;
        auto const unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            result.error = "unknown option '" + AsWritten(unknown.constFirst()) + "'";
        } else {
            auto text = parser.errorText();
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
            if (!text.isEmpty())
                text[0] = text[0].toLower();
            result.error = text.toStdString();
        }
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
           "The first FILE named is opened in the editor. When the editor already\n"
           "runs in this session, the files go to its window.\n";
}

} // namespace desktop
