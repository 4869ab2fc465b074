#include "PrivateSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Runs the built program to its end. QT_QPA_PLATFORM is the platform it gets;
// an empty one means no display at all, with Qt told to use X11, so a program
// that built its QApplication would fail.
Outcome RunProgram(QStringList const& arguments, QString const& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform.isEmpty() ? QStringLiteral("xcb") : platform);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLORA_EXECUTABLE), arguments);
    Outcome outcome;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "quillora " << arguments.join(' ').toStdString() << " did not finish";
        return outcome;
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    outcome.standardError = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

} // namespace

TEST(ProgramTests, AnswersVersionAndHelpWithoutADisplay)
{
    auto const version = RunProgram({QStringLiteral("--version")}, {});
    EXPECT_EQ(version.exitCode, 0) << version.standardError.toStdString();
    EXPECT_EQ(version.standardOutput, QStringLiteral("quillora " QUILLORA_VERSION "\n"));

    auto const help = RunProgram({QStringLiteral("notes.txt"), QStringLiteral("--help")}, {});
    EXPECT_EQ(help.exitCode, 0) << help.standardError.toStdString();
    EXPECT_TRUE(help.standardOutput.startsWith(QStringLiteral("Usage: quillora"))) << help.standardOutput.toStdString();
    EXPECT_TRUE(help.standardOutput.contains(QStringLiteral("--version"))) << help.standardOutput.toStdString();
}

TEST(ProgramTests, RefusesAnUnknownOptionButLeavesQtItsOwn)
{
    // -platform is Qt's: QApplication takes it out, so only --bogus is left to refuse.
    auto const outcome = RunProgram(
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")},
        QStringLiteral("offscreen"));
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("'--bogus'"))) << outcome.standardError.toStdString();
    EXPECT_FALSE(outcome.standardError.contains(QStringLiteral("offscreen"))) << outcome.standardError.toStdString();
    EXPECT_TRUE(outcome.standardOutput.isEmpty()) << outcome.standardOutput.toStdString();
}

namespace {

// Starts the program on the offscreen platform with its data in `data`, waits
// until it has written its first data file (it is running), then stops it
// with SIGTERM, as a logout would.
Outcome RunUntilStartedThenTerminate(QStringList const& arguments, QString const& data)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    // No session bus: this start must not hand its files to a program that
    // already runs in the caller's session.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), data);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLORA_EXECUTABLE), arguments);
    Outcome outcome;
    bool const started = QTest::qWaitFor(
        [&] { return QFile::exists(data + QStringLiteral("/quillora/SystemInformation.json")); }, 30000);
    EXPECT_TRUE(started) << "the program did not start";
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "quillora did not end on SIGTERM";
        return outcome;
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    outcome.standardError = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

} // namespace

TEST(ProgramTests, EndsOnSigtermAfterWritingItsState)
{
    QTemporaryDir data;
    QTemporaryDir files;
    QString const file = files.filePath(QStringLiteral("notes.txt"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("text\n");
    }
    auto const outcome = RunUntilStartedThenTerminate({file}, data.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("quillora/LocalState/SuspendAndResumeState.json"))))
        << "entering the background wrote no state";
}

TEST(ProgramTests, NamesAFileThatDoesNotExistAndStartsWithoutIt)
{
    QTemporaryDir data;
    auto const outcome = RunUntilStartedThenTerminate({QStringLiteral("/nonexistent/missing.txt")}, data.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("/nonexistent/missing.txt: no such file")))
        << outcome.standardError.toStdString();
}

namespace {

QByteArray ReadAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the program in the session until it has started, then ends it with
// SIGTERM. Started means this run marked itself in the foreground and its
// start-up wrote the system information: an earlier run's files count for
// nothing, since the earlier run ended in the background.
void RunOnce(desktoptests::PrivateSession& session, QProcessEnvironment const& environment, QString const& dataFolder)
{
    auto& process = session.Start({}, environment);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return QFile::exists(dataFolder + QStringLiteral("/SystemInformation.json"))
                && ReadAll(dataFolder + QStringLiteral("/lifecycle.json")).contains(R"("State":"Foreground")");
        },
        30000))
        << "the program did not start";
    QTest::qWait(100); // past the first activation's marks
    process.terminate();
    EXPECT_EQ(desktoptests::PrivateSession::Finish(process), 0);
    auto const errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_FALSE(errors.contains(QStringLiteral("could not be read"))) << errors.toStdString();
}

} // namespace

TEST(ProgramTests, ItsDataLivesInTheXdgDataFolderAndSurvivesARestart)
{
    desktoptests::PrivateSession session(false);
    QString const data = session.DataFolder();
    QDir().mkpath(data + QStringLiteral("/LocalState"));
    QByteArray const settings = R"({
  "AppBackgroundRequestedTheme": { "type": "String", "value": "\"Dark\"" },
  "TextWrapping": { "type": "String", "value": "\"Wrap\"" }
}
)";
    {
        QFile file(data + QStringLiteral("/settings.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings);
        QFile kept(data + QStringLiteral("/LocalState/kept.txt"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept\n");
    }
    QString const information = data + QStringLiteral("/SystemInformation.json");

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        RunOnce(session, session.Environment(), data);
        EXPECT_EQ(ReadAll(data + QStringLiteral("/settings.json")), settings);
        EXPECT_EQ(ReadAll(data + QStringLiteral("/LocalState/kept.txt")), QByteArray("kept\n"));
        EXPECT_TRUE(ReadAll(information).contains(R"("LastRunVersion": "1.0.0.0")")) << ReadAll(information).toStdString();
        EXPECT_TRUE(QFile::exists(data + QStringLiteral("/LocalState/SuspendAndResumeState.json")));
        // Ended by a signal, it stays in the background: the next start is one after termination.
        EXPECT_TRUE(ReadAll(data + QStringLiteral("/lifecycle.json")).contains(R"("State":"Background")"))
            << ReadAll(data + QStringLiteral("/lifecycle.json")).toStdString();
        EXPECT_TRUE(QDir(data).entryList({ QStringLiteral("*.corrupt*") }).isEmpty());
    }
}

TEST(ProgramTests, WithoutXdgDataHomeItsDataIsInTheHomeFolder)
{
    desktoptests::PrivateSession session(false);
    auto environment = session.Environment();
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    RunOnce(session, environment, session.Path(QStringLiteral("home/.local/share/quillora")));
    EXPECT_FALSE(QFile::exists(session.DataFolder()));
}
