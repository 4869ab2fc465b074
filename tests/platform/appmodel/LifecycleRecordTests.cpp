/*
 * Checks the small file that tells a new run how the one before it ended. A LifecycleRecord reads
 * the file when it is constructed and keeps that result, while its Mark methods write the current
 * run's state for the next one. A run last marked in the background counts as terminated, one last
 * marked in front as not running, and a user's close as such. Building several records over one
 * folder plays successive processes, so the order of construction and marks is what each test is
 * about.
 */
#include <platform/appmodel/LifecycleRecord.h>
#include <platform/foundation/Exceptions.h>
#include <platform/storage/ApplicationData.h>

#include "platform/storage/StorageTestSupport.h"
#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using platform::appmodel::LifecycleRecord;
using platform::appmodel::activation::ApplicationExecutionState;
using storagetests::ReadFileBytes;
using storagetests::WriteFileBytes;

namespace {

// Names the Mark methods as values, so a case can list a whole run as data for Apply.
enum class Mark { Started, EnteredBackground, LeftBackground, ClosedByUser };

void Apply(LifecycleRecord& record, Mark mark)
{
    switch (mark) {
    case Mark::Started: record.MarkStarted(); break;
    case Mark::EnteredBackground: record.MarkEnteredBackground(); break;
    case Mark::LeftBackground: record.MarkLeftBackground(); break;
    case Mark::ClosedByUser: record.MarkClosedByUser(); break;
    }
}

// Each "run" is a fresh instance over the same data root, as a new process is.
class LifecycleRecordTests : public testing::Test {
protected:
    // A subfolder that the fixture does not create, so a test can start without it, or put a file
    // in its place.
    std::string Root() const { return (_folder.Path() / "data").string(); }
    std::filesystem::path RecordPath() const { return _folder.Path() / "data" / LifecycleRecord::FileName; }

private:
    testsupport::TemporaryFolder _folder;
};

} // namespace

TEST_F(LifecycleRecordTests, TheNextRunSeesHowThePreviousOneEnded)
{
    using enum Mark;
    struct Case {
        char const* Name;
        std::vector<Mark> PreviousRun;
        ApplicationExecutionState Expected;
    };
    Case const cases[] = {
        { "first start: no record", {}, ApplicationExecutionState::NotRunning },
        { "crashed in front", { Started }, ApplicationExecutionState::NotRunning },
        { "killed in the background", { Started, EnteredBackground }, ApplicationExecutionState::Terminated },
        { "came back, then crashed in front", { Started, EnteredBackground, LeftBackground },
            ApplicationExecutionState::NotRunning },
        { "came back, went again, killed", { Started, EnteredBackground, LeftBackground, EnteredBackground },
            ApplicationExecutionState::Terminated },
        { "window closed from the background", { Started, EnteredBackground, ClosedByUser },
            ApplicationExecutionState::ClosedByUser },
        { "window closed", { Started, ClosedByUser }, ApplicationExecutionState::ClosedByUser },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes the record of the case before, which would otherwise be this one's previous run;
        // the first case needs no record at all.
        std::filesystem::remove_all(Root());
        {
            // The inner scope ends this run before the next one reads the file. For { Started,
            // EnteredBackground } the last mark is the background one, so nextRun reports
            // Terminated; a LeftBackground after it would turn that into NotRunning.
            LifecycleRecord previousRun(Root());
            for (auto const mark : c.PreviousRun)
                Apply(previousRun, mark);
        }
        LifecycleRecord const nextRun(Root());
        EXPECT_EQ(nextRun.PreviousExecutionState(), c.Expected);
        // Reading is no mark: a third run that marked nothing sees the same.
        EXPECT_EQ(LifecycleRecord(Root()).PreviousExecutionState(), c.Expected);
    }
}

TEST_F(LifecycleRecordTests, ThePreviousStateOfARunIsFixedWhenItStarts)
{
    {
        LifecycleRecord first(Root());
        first.MarkStarted();
        first.MarkEnteredBackground();
    }
    LifecycleRecord second(Root());
    // Overwrites the file that said "background". The state must come from what the constructor
    // read, not from a new read of the file.
    second.MarkStarted();
    EXPECT_EQ(second.PreviousExecutionState(), ApplicationExecutionState::Terminated) << "its own mark changes nothing";
    // The first activation gets the previous run's end, every later one finds the program running.
    EXPECT_EQ(second.StateForNextActivation(), ApplicationExecutionState::Terminated);
    EXPECT_EQ(second.StateForNextActivation(), ApplicationExecutionState::Running);
    EXPECT_EQ(second.StateForNextActivation(), ApplicationExecutionState::Running);
    second.MarkClosedByUser();

    // Three runs in a row: the third sees only how the second ended.
    LifecycleRecord third(Root());
    EXPECT_EQ(third.StateForNextActivation(), ApplicationExecutionState::ClosedByUser);
}

TEST_F(LifecycleRecordTests, TheRecordIsOneSmallJsonFileInTheDataRoot)
{
    LifecycleRecord record(Root());
    record.MarkEnteredBackground();
    // Listing the folder also catches a temporary file left over from writing the record.
    EXPECT_EQ(storagetests::ItemNames(Root()), std::vector<std::string> { "lifecycle.json" }) << "no temporary file left";
    auto const text = ReadFileBytes(RecordPath());
    // rfind from position 0 matches only at the start of the text. The check stops where the value
    // of "Updated" begins, because it differs from run to run.
    EXPECT_EQ(text.rfind("{\"State\":\"Background\",\"Updated\":\"", 0), 0u) << text;
}

TEST_F(LifecycleRecordTests, AnUnusableRecordCountsAsAFirstStartAndIsReportedOnce)
{
    struct Case {
        char const* Name;
        std::string Bytes;
    };
    // Each case fails at a different stage: parsing, the type of the top value, a missing or
    // unknown state, bytes that are not valid UTF-8. An empty file is reported too, unlike a
    // missing one, which is an ordinary first start.
    Case const cases[] = {
        { "not JSON", "{\"State\":" },
        { "not an object", "[\"Background\"]" },
        { "no state", "{}" },
        { "an unknown state", "{\"State\":\"Sleeping\"}" },
        { "not text", std::string("{\"State\":\"\xff\"}") },
        { "empty", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::create_directories(Root());
        WriteFileBytes(RecordPath(), c.Bytes);
        // Capturing starts before the constructor, because that is where the file is read and the
        // problem reported.
        testing::internal::CaptureStderr();
        LifecycleRecord record(Root());
        auto const errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(record.PreviousExecutionState(), ApplicationExecutionState::NotRunning);
        EXPECT_NE(errors.find(RecordPath().string()), std::string::npos) << errors;
        // One line feed means one message of one line. Reading the previous state, just above,
        // comes after the capture has ended.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // The first mark replaces it with a good one.
        record.MarkEnteredBackground();
        EXPECT_EQ(LifecycleRecord(Root()).PreviousExecutionState(), ApplicationExecutionState::Terminated);
    }
}

TEST_F(LifecycleRecordTests, AFailedMarkIsAnErrorNamingTheFile)
{
    // A file where the data folder should be: the mark cannot be written, also as root.
    WriteFileBytes(Root(), "in the way");
    testing::internal::CaptureStderr(); // nor can a record be read from there
    LifecycleRecord record(Root());
    // Ends the capture and drops the text; without it the later output of the test would be
    // swallowed.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(record.PreviousExecutionState(), ApplicationExecutionState::NotRunning);
    try {
        record.MarkStarted();
        // Reached only when MarkStarted did not throw, so a mark that fails silently also fails
        // the test.
        FAIL() << "the mark was written";
    } catch (platform::foundation::IOException const& error) {
        EXPECT_NE(std::string(error.what()).find(Root()), std::string::npos) << error.what();
    }
}

TEST_F(LifecycleRecordTests, TheDefaultRootIsTheApplicationDataRoot)
{
    // Has to come before the record is made, since the default constructor takes its folder from
    // ApplicationData.
    platform::storage::ApplicationData::SetRootForTesting(Root());
    LifecycleRecord record;
    record.MarkEnteredBackground();
    // Reset before the checks, so the global root does not leak into other tests. The record still
    // gives the old path afterwards, as it does not follow later changes of the root.
    platform::storage::ApplicationData::SetRootForTesting({});
    EXPECT_EQ(record.FilePath(), RecordPath().string());
    EXPECT_TRUE(std::filesystem::is_regular_file(RecordPath()));
}
