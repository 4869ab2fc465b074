#include "CommandLine.h"
#include "MainWindow.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The exit status when the command line is answered without a window.
std::optional<int> Answer(desktop::CommandLine const& commandLine)
{
    switch (commandLine.action) {
    case desktop::CommandLineAction::ShowHelp:
        std::cout << desktop::UsageText();
        return 0;
    case desktop::CommandLineAction::ShowVersion:
        std::cout << desktop::VersionText() << '\n';
        return 0;
    case desktop::CommandLineAction::Fail:
        std::cerr << "quillora: " << commandLine.error << "\nTry 'quillora --help' for more information.\n";
        return 2;
    case desktop::CommandLineAction::Start:
        break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    // --help and --version are answered before QApplication exists, because it
    // needs a display. An unknown option may still be one of Qt's, so it is
    // judged only after QApplication has taken its own options out.
    auto early = desktop::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == desktop::CommandLineAction::ShowHelp || early.action == desktop::CommandLineAction::ShowVersion) {
        return *Answer(early);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillora"));
    QApplication::setApplicationVersion(QString::fromStdString(desktop::Version()));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillora"));

    std::vector<std::string> remaining;
    QStringList const arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        remaining.push_back(arguments[i].toStdString());
    }
    auto commandLine = desktop::ParseCommandLine(remaining);
    if (auto status = Answer(commandLine)) {
        return *status;
    }

    QStringList files;
    for (auto const& file : commandLine.files) {
        files.push_back(QString::fromStdString(file));
    }
    desktop::MainWindow window(files);
    window.show();
    return application.exec();
}
