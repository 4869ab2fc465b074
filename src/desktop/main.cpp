#include "CommandLine.h"
#include "DesktopWindow.h"
#include "Session.h"
#include "SessionBus.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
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

// How long the program waits, after its window closed, for the work it does
// on entering the background (writing its state) before it exits anyway.
constexpr std::chrono::seconds BackgroundLimit { 3 };

int signalSockets[2] = { -1, -1 };
// Whether a signal, not the person closing the window, ended the program.
bool endedBySignal = false;

void OnTerminationSignal(int)
{
    // Only async-signal-safe work here: wake the event loop, which quits.
    char const byte = 1;
    [[maybe_unused]] auto const written = ::write(signalSockets[0], &byte, 1);
}

// SIGTERM and SIGINT end the program as closing its window does, so the
// state is still written when the session logs out or a terminal stops it.
void QuitOnTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        [[maybe_unused]] auto const read = ::read(signalSockets[1], &byte, 1);
        endedBySignal = true;
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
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

    // QApplication took its own options out of argv; what is left keeps its
    // bytes (QApplication::arguments() would decode file names that are not
    // UTF-8 into other names).
    auto commandLine = desktop::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto status = Answer(commandLine)) {
        return *status;
    }

    desktop::LaunchRequest request;
    for (auto const& file : commandLine.files) {
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            request.Files.push_back(std::filesystem::absolute(file).string());
        } else {
            std::cerr << "quillora: " << file << ": no such file; starting without it\n";
        }
    }
    request.Arguments = commandLine.arguments;

    // One program per session: a later start hands its request to the first
    // one and ends. Without a session bus every start runs on its own.
    desktop::SingleInstance instance(desktop::SessionBus());
    if (instance.Claim(request) == desktop::SingleInstance::Role::HandedOver)
        return 0;

    QuitOnTerminationSignals();
    desktop::Session session(desktop::DesktopHost::MessageLoop::Run);
    instance.OnActivationRequested([&session](desktop::LaunchRequest later) { session.Activate(std::move(later)); });
    instance.WindowTitleFrom([&session] { return session.Host().Window().windowTitle(); });
    session.Start(std::move(request));
    instance.Release();
    // The window has closed: the program enters the background and writes
    // its state before the process ends.
    if (!session.EnterBackground(BackgroundLimit)) {
        std::cerr << "quillora: saving the program's state took too long; exiting without waiting\n";
    }
    // A program that a signal ended stays "in the background": its next start
    // is a launch after termination.
    if (!endedBySignal)
        session.MarkClosedByUser();
    return 0;
}
