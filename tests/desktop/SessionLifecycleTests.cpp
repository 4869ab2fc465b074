// The lifecycle record as the desktop session keeps it: in front after the
// start, in the background while minimised, in front again when restored,
// closed by the user after the window closed. The program keeps process-wide
// state, so the scenario runs in a process of its own (a death-test child).

#include <desktop/DesktopHost.h>
#include <desktop/DesktopWindow.h>
#include <desktop/Session.h>

#include <platform/appmodel/LifecycleRecord.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using platform::appmodel::LifecycleRecord;
using platform::appmodel::activation::ApplicationExecutionState;

QByteArray ReadAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 0 when every step held; else the failed step's number, named on stderr.
int LifecycleScenario()
{
    QTemporaryDir data;
    setenv("XDG_DATA_HOME", QFile::encodeName(data.path()).constData(), 1);
    QString const record = data.filePath(QStringLiteral("quillora/lifecycle.json"));
    auto const says = [&](char const* state, int step) {
        if (QTest::qWaitFor([&] { return ReadAll(record).contains(QByteArray("\"State\":\"") + state + '"'); }, 10000))
            return 0;
        std::fprintf(stderr, "step %d: the record does not say %s: %s\n", step, state, ReadAll(record).constData());
        return step;
    };

    desktop::Session session(desktop::DesktopHost::MessageLoop::LeaveToCaller);
    session.Start({});
    auto& window = session.Host().Window();
    if (!QTest::qWaitFor([&] { return window.isVisible(); }, 10000)) {
        std::fprintf(stderr, "step 1: no window\n");
        return 1;
    }
    if (int const failed = says("Foreground", 2))
        return failed;
    window.setWindowState(Qt::WindowMinimized);
    if (int const failed = says("Background", 3))
        return failed;
    window.setWindowState(Qt::WindowNoState);
    if (int const failed = says("Foreground", 4))
        return failed;
    window.close();
    if (!session.EnterBackground(std::chrono::seconds(3))) {
        std::fprintf(stderr, "step 5: entering the background did not finish\n");
        return 5;
    }
    session.MarkClosedByUser();
    if (int const failed = says("ClosedByUser", 6))
        return failed;
    if (LifecycleRecord(data.filePath(QStringLiteral("quillora")).toStdString()).PreviousExecutionState()
        != ApplicationExecutionState::ClosedByUser) {
        std::fprintf(stderr, "step 7: the next run would not see ClosedByUser\n");
        return 7;
    }
    return 0;
}

TEST(SessionLifecycleTests, TheRecordFollowsTheWindowFromStartToClose)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, not a fork of this one
    EXPECT_EXIT(
        {
            int const result = LifecycleScenario();
            std::fflush(nullptr);
            std::_Exit(result);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
