// One program per session, with the real executable: each test has a session
// bus and HOME of its own (PrivateSession) and follows the running window
// through the title it reports on the bus.

#include "PrivateSession.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace {

using desktoptests::PrivateSession;

// Used both as the name a running program owns on the bus and as the third argument of the title
// call below.
QString const Name = QStringLiteral("io.github.quillora.Quillora");
QString const Path = QStringLiteral("/io/github/quillora/Quillora");

// Asks anew on each call, so the answer comes from whichever process owns the name at that moment.
QString Title(PrivateSession& session)
{
    return session.CallText(Name, Path, Name, QStringLiteral("WindowTitle"));
}

// Polls, because the title changes some time after a process starts or hands over its files. A
// part of the title is enough, so other text around the file name does not matter.
bool WaitForTitle(PrivateSession& session, QString const& part, int milliseconds = 10000)
{
    return QTest::qWaitFor([&] { return Title(session).contains(part); }, milliseconds);
}

// The first start stays the owner through the whole test while later ones come and go. The steps
// build on each other: the title one step leaves behind is what the next must change or keep.
TEST(SingleInstanceProgramTests, ALaterStartHandsItsFilesToTheRunningWindowAndEnds)
{
    PrivateSession session;
    auto& first = session.Start({ session.File(QStringLiteral("first.txt")) });
    ASSERT_TRUE(session.WaitForOwner(Name, first)) << "the first start does not own the name";
    ASSERT_TRUE(WaitForTitle(session, QStringLiteral("first.txt"))) << Title(session).toStdString();

    auto& second = session.Start({ session.File(QStringLiteral("second.txt")) });
    EXPECT_EQ(PrivateSession::Finish(second), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitForTitle(session, QStringLiteral("second.txt"))) << Title(session).toStdString();

    // A relative name is the later start's own folder's file.
    session.File(QStringLiteral("third.txt"));
    auto& third = session.Start({ QStringLiteral("third.txt") });
    EXPECT_EQ(PrivateSession::Finish(third), 0) << third.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitForTitle(session, QStringLiteral("third.txt"))) << Title(session).toStdString();

    // A name that is not UTF-8 reaches the owner byte for byte.
    std::string const latin1 = QFile::encodeName(session.Path(QStringLiteral("files"))).toStdString() + "/caf\xe9.txt";
    {
        // The inner scope closes the stream, so the text is on disk before the program looks for
        // the file.
        std::ofstream out(latin1);
        out << "text\n";
    }
    // QProcess takes arguments as QString, which cannot carry the lone byte E9 unchanged, so a
    // shell builds the name: printf turns octal 351, which is 3*64 + 5*8 + 1 = 233 or E9, into
    // that byte. The executable arrives as $0 and the folder as $1. With exec the program replaces
    // the shell, so exit code and error output are its own.
    QProcess bytes;
    bytes.setProcessEnvironment(session.Environment());
    bytes.start(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral(R"sh(exec "$0" "$1/$(printf 'caf\351.txt')")sh"),
                                          QStringLiteral(QUILLORA_EXECUTABLE), session.Path(QStringLiteral("files")) });
    EXPECT_EQ(PrivateSession::Finish(bytes), 0);
    // A damaged name could show on either side, as a missing file in the later start or as a
    // failed open in the owner, so the error output of both is checked.
    auto const bytesErrors = QString::fromUtf8(bytes.readAllStandardError());
    EXPECT_FALSE(bytesErrors.contains(QStringLiteral("no such file"))) << bytesErrors.toStdString();
    // Matches only the part before the odd byte, so the test does not depend on how the title
    // shows that byte.
    EXPECT_TRUE(WaitForTitle(session, QStringLiteral("caf"))) << Title(session).toStdString();
    auto const ownerErrors = QString::fromUtf8(first.readAllStandardError());
    EXPECT_FALSE(ownerErrors.contains(QStringLiteral("cannot open"))) << ownerErrors.toStdString();

    // A launch without files while the program runs keeps the open document.
    auto& launch = session.Start();
    EXPECT_EQ(PrivateSession::Finish(launch), 0) << launch.readAllStandardError().toStdString();
    // The title should stay as it is, so there is no change to wait for; the pause gives an
    // unwanted one time to appear.
    QTest::qWait(200);
    EXPECT_TRUE(Title(session).contains(QStringLiteral("caf"))) << Title(session).toStdString();

    // A missing file is named by the start that was given it; the owner keeps its document.
    auto& missing = session.Start({ session.Path(QStringLiteral("files/missing.txt")) });
    EXPECT_EQ(PrivateSession::Finish(missing), 0);
    EXPECT_TRUE(QString::fromUtf8(missing.readAllStandardError()).contains(QStringLiteral("missing.txt: no such file")));

    // After all the hand-overs the name must still belong to the very process that took it first,
    // not to a successor.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(session.OwnerOf(Name), first.processId());
}

TEST(SingleInstanceProgramTests, TheNextStartOwnsTheNameWhenTheOwnerWasKilled)
{
    PrivateSession session;
    auto& first = session.Start({ session.File(QStringLiteral("first.txt")) });
    ASSERT_TRUE(session.WaitForOwner(Name, first));
    // SIGKILL cannot be handled, so the program gets no chance to give up the name itself; the bus
    // frees it when the connection drops.
    PrivateSession::Signal(first, SIGKILL);
    // The old process has to be gone before the next start, which would otherwise meet a living
    // owner.
    first.waitForFinished(5000);

    auto& next = session.Start({ session.File(QStringLiteral("next.txt")) });
    EXPECT_TRUE(session.WaitForOwner(Name, next)) << "the name went to nobody";
    EXPECT_TRUE(WaitForTitle(session, QStringLiteral("next.txt"))) << Title(session).toStdString();
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST(SingleInstanceProgramTests, StartsAtTheSameTimeAllReachOneOwner)
{
    PrivateSession session;
    constexpr int Count = 6;
    std::vector<QProcess*> starts;
    QStringList names;
    // All files exist before the first launch, so that the starts below follow each other as
    // closely as possible.
    for (int i = 0; i < Count; ++i) {
        names << QStringLiteral("file%1.txt").arg(i);
        session.File(names.back());
    }
    for (int i = 0; i < Count; ++i)
        starts.push_back(&session.Start({ names[i] }));

    // All but one end, with success; the one left owns the name.
    auto const running = [&] {
        int count = 0;
        // A process that is still starting counts as well, so it is not taken for one that has
        // already ended.
        for (auto* start : starts)
            count += start->state() != QProcess::NotRunning ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return running() == 1; }, 20000)) << running() << " are still running";
    QProcess* owner = nullptr;
    for (auto* start : starts) {
        // The start still alive is the candidate for owner. The others must have ended by
        // themselves: the exit code means something only after a normal exit, so the status is
        // checked first.
        if (start->state() != QProcess::NotRunning) {
            owner = start;
            continue;
        }
        EXPECT_EQ(start->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start->exitCode(), 0) << start->readAllStandardError().toStdString();
    }
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(session.WaitForOwner(Name, *owner));
    auto const title = Title(session);
    // Which file is shown last depends on the order in which the hand-overs arrive, so the name of
    // any start will do.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](QString const& name) { return title.contains(name); }))
        << title.toStdString();
}

TEST(SingleInstanceProgramTests, SigtermWritesTheSuspensionRecordAndFreesTheName)
{
    PrivateSession session;
    auto& first = session.Start({ session.File(QStringLiteral("first.txt")) });
    ASSERT_TRUE(session.WaitForOwner(Name, first));
    ASSERT_TRUE(WaitForTitle(session, QStringLiteral("first.txt")));
    QString const record = session.DataFolder() + QStringLiteral("/LocalState/SuspendAndResumeState.json");
    // Drops a record written earlier in the run, so the one read below must come from the
    // termination.
    QFile::remove(record);

    // On Unix this sends SIGTERM. The program is expected to catch it and finish with code 0, not
    // to die of the signal.
    first.terminate();
    EXPECT_EQ(PrivateSession::Finish(first), 0) << first.readAllStandardError().toStdString();
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no suspension record";
    // Compares only the beginning, since the date that follows differs from run to run.
    EXPECT_TRUE(file.readAll().startsWith(R"({"SuspensionState":{"Data":null,"SuspensionDate":")"));
    // Zero stands for no owner here, where a process id would name one.
    EXPECT_EQ(session.OwnerOf(Name), 0);

    auto& next = session.Start();
    EXPECT_TRUE(session.WaitForOwner(Name, next));
}

TEST(SingleInstanceProgramTests, WithoutASessionBusEveryStartRunsOnItsOwn)
{
    PrivateSession session(false);
    // Two data folders, so each start shows that it runs by writing its own.
    auto environment = session.Environment();
    auto& first = session.Start({ session.File(QStringLiteral("a.txt")) }, environment);
    // Changed after the first start was given its environment, so only the second one writes to
    // the other folder.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), session.Path(QStringLiteral("other")));
    auto& second = session.Start({ session.File(QStringLiteral("b.txt")) }, environment);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return QFile::exists(session.Path(QStringLiteral("data/quillora/SystemInformation.json")))
                && QFile::exists(session.Path(QStringLiteral("other/quillora/SystemInformation.json")));
        },
        20000));
    // Leaves a start that wrote its file and then quits a moment to do so, before both are
    // expected to be running.
    QTest::qWait(100);
    EXPECT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.state(), QProcess::Running) << second.readAllStandardError().toStdString();
    first.terminate();
    second.terminate();
    EXPECT_EQ(PrivateSession::Finish(first), 0);
    EXPECT_EQ(PrivateSession::Finish(second), 0);
}

} // namespace
