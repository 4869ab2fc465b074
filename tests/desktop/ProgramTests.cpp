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
