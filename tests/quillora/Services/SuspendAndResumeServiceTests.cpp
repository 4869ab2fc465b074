/*
 * Checks how the program's state is written to a JSON file when it enters the background and read
 * back when it is launched after a termination. Saving builds a record with the date, lets the
 * subscribers add data and stores it together with the type of the latest subscriber's object.
 * Restoring reads that file, and if the type is a page, navigates to it with the stored state as
 * parameter. The file in the local folder links the two halves, so several tests write it by hand
 * or compare its bytes.
 */
#include "quillora/Activation/ActivationTestSupport.h"
#include "support/TimeZone.h"

#include <quillora/Activation/DefaultLaunchActivationHandler.h>
#include <quillora/Helpers/Json.h>
#include <quillora/Helpers/Singleton.h>
#include <quillora/Services/SuspendAndResumeService.h>

#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/foundation/DateTime.h>
#include <platform/foundation/Exceptions.h>
#include <platform/storage/ApplicationData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace activationtests;
using Quillora::Helpers::JsonValue;
using Quillora::Services::OnBackgroundEnteringEventArgs;
using Quillora::Services::SuspendAndResumeService;
using Quillora::Services::SuspensionState;
using platform::appmodel::activation::ApplicationExecutionState;
using platform::appmodel::activation::FileActivatedEventArgs;
using platform::appmodel::activation::LaunchActivatedEventArgs;
using platform::foundation::DateTime;
namespace fs = std::filesystem;

namespace {

class RestoredPage final : public platform::xaml::controls::Page {
public:
    PLATFORM_OBJECT_TYPE("SuspendAndResumeServiceTests.RestoredPage", platform::xaml::controls::Page)
};

class StartPage final : public platform::xaml::controls::Page {
public:
    PLATFORM_OBJECT_TYPE("SuspendAndResumeServiceTests.StartPage", platform::xaml::controls::Page)
};

// A subscriber that is no page: a record naming it restores nothing.
class NotAPage final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("SuspendAndResumeServiceTests.NotAPage", foundation::Object)
};

using testsupport::TimeZone;

// Reads raw bytes, so that comparisons are exact. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadAll(fs::path const& path)
{
    std::ifstream stream(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

void WriteAll(fs::path const& path, std::string const& bytes)
{
    // The stream is a temporary and closes at the end of the statement, so the bytes are written
    // out before anybody reads the file. Truncation keeps the tail of a longer earlier text from
    // surviving.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::shared_ptr<LaunchActivatedEventArgs> Launch(ApplicationExecutionState previous)
{
    return std::make_shared<LaunchActivatedEventArgs>(LaunchActivatedEventArgs::Options { .PreviousExecutionState = previous });
}

// A fresh service per test: the one of the process would carry subscriptions across tests.
class SuspendAndResumeServiceTests : public ActivationTest {
protected:
    SuspendAndResumeServiceTests()
    {
        // Makes both pages known to the test application; a restore can show a page only if the
        // application can make it.
        application->Register<RestoredPage>();
        application->Register<StartPage>();
        NotAPage::StaticType(); // its descriptor exists, as a real class's would
    }

    fs::path RecordPath() const
    {
        return fs::path(platform::storage::ApplicationData::Current()->LocalFolder()->Path()) / "SuspendAndResumeState.json";
    }

    // What a previous run left, written as the service writes it.
    void WriteRecord(foundation::Type const* target, JsonValue data)
    {
        auto state = std::make_shared<SuspensionState>();
        state->Data(std::move(data));
        // A fixed date with seven decimals and an offset other than zero, so that a loss of
        // precision or a conversion to another zone shows up when the restored date is compared as
        // text.
        state->SuspensionDate(DateTime::ParseIso8601("2026-12-27T16:04:05.1234567+01:00"));
        auto const record = std::make_shared<OnBackgroundEnteringEventArgs>(state, target);
        WriteAll(RecordPath(), Run(Quillora::Helpers::Json::StringifyAsync(record)));
    }

    // Calls the handler directly, without asking CanHandle first; that decision has a test of its
    // own.
    void Restore() { Run(service->HandleAsync(Launch(ApplicationExecutionState::Terminated))); }

    std::shared_ptr<SuspendAndResumeService> const service = std::make_shared<SuspendAndResumeService>();
};

} // namespace

TEST_F(SuspendAndResumeServiceTests, TheRecordHasTheFormOfTheProgramsJson)
{
    struct Case {
        char const* Date;
        foundation::Type const* Target;
        char const* Expected;
    };
    // The dates fix the format: trailing zeros are dropped (".5" stays ".5"), a fraction of zero
    // disappears together with its point, and an offset of zero is written as "+00:00". A target
    // is written as its full name, a comma and the part of the name before the dot.
    Case const cases[] = {
        { "2026-12-27T16:04:05.1234567+01:00", nullptr,
            R"({"SuspensionState":{"Data":null,"SuspensionDate":"2026-12-27T16:04:05.1234567+01:00"},"Target":null})" },
        { "2026-01-02T03:04:05.5-03:30", nullptr,
            R"({"SuspensionState":{"Data":null,"SuspensionDate":"2026-01-02T03:04:05.5-03:30"},"Target":null})" },
        { "2026-07-01T00:00:00+00:00", &RestoredPage::StaticType(),
            R"({"SuspensionState":{"Data":null,"SuspensionDate":"2026-07-01T00:00:00+00:00"},)"
            R"("Target":"SuspendAndResumeServiceTests.RestoredPage, SuspendAndResumeServiceTests"})" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Expected);
        auto state = std::make_shared<SuspensionState>();
        state->SuspensionDate(DateTime::ParseIso8601(c.Date));
        auto const record = std::make_shared<OnBackgroundEnteringEventArgs>(state, c.Target);
        EXPECT_EQ(Run(Quillora::Helpers::Json::StringifyAsync(record)), c.Expected);

        // And back, through the constructor.
        auto const read = Run(Quillora::Helpers::Json::ToObjectAsync<std::shared_ptr<OnBackgroundEnteringEventArgs>>(
            std::string(c.Expected)));
        ASSERT_NE(read, nullptr);
        // Compares addresses: the name in the text must lead back to the very same type
        // descriptor, and null must stay null.
        EXPECT_EQ(read->Target(), c.Target);
        ASSERT_NE(read->SuspensionState(), nullptr);
        EXPECT_TRUE(read->SuspensionState()->Data().is_null());
        EXPECT_EQ(read->SuspensionState()->SuspensionDate(), DateTime::ParseIso8601(c.Date));
    }
}

TEST_F(SuspendAndResumeServiceTests, EnteringTheBackgroundWritesTheLocalTimeAndNoTarget)
{
    // In this notation the sign is reversed, hours west of Greenwich being positive, so 3:30 means
    // an offset of -03:30. The half hour tells a real local offset from one rounded to whole
    // hours.
    TimeZone const zone("<-0330>3:30");
    // The save takes its own time, so the saved date can only be bracketed by one reading before
    // and one after. The comparison uses universal time, which leaves the offset out of it.
    auto const before = DateTime::Now();
    Run(service->SaveStateAsync());
    auto const after = DateTime::Now();

    auto const text = ReadAll(RecordPath());
    std::smatch match;
    // The whole text has to match, so nothing may stand before or after the record. The match
    // refers into the text, which therefore has to stay alive until the date is copied out.
    ASSERT_TRUE(std::regex_match(text, match,
        std::regex(R"re(\{"SuspensionState":\{"Data":null,"SuspensionDate":"([^"]+)"\},"Target":null\})re")))
        << text;
    auto const date = match[1].str();
    EXPECT_TRUE(date.ends_with("-03:30")) << date;
    auto const saved = DateTime::ParseIso8601(date);
    EXPECT_GE(saved.UniversalTime(), before.UniversalTime());
    EXPECT_LE(saved.UniversalTime(), after.UniversalTime());
}

TEST_F(SuspendAndResumeServiceTests, TheMostRecentSubscriberNamesTheTargetAndMaySetTheData)
{
    auto const page = std::make_shared<RestoredPage>();
    auto const other = std::make_shared<NotAPage>();
    std::vector<std::string> calls;
    // Subscribed first, this handler runs first. It sets the data but does not name the target,
    // because the page subscribes after it; the saved record thus combines the data of one
    // subscriber with the type of the other.
    auto const first = service->OnBackgroundEntering(other, [&](foundation::IInspectable const& sender,
                                                                std::shared_ptr<OnBackgroundEnteringEventArgs> const& e) {
        calls.push_back("other");
        EXPECT_EQ(sender, service);
        e->SuspensionState()->Data(JsonValue { { "caret", 12 } });
    });
    auto const second = service->OnBackgroundEntering(page, [&](foundation::IInspectable const&,
                                                                std::shared_ptr<OnBackgroundEnteringEventArgs> const& e) {
        calls.push_back("page");
        EXPECT_EQ(e->Target(), &RestoredPage::StaticType()) << "known while the handlers run";
    });
    Run(service->SaveStateAsync());
    EXPECT_EQ(calls, (std::vector<std::string> { "other", "page" }));
    auto const text = ReadAll(RecordPath());
    EXPECT_NE(text.find(R"("Data":{"caret":12})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Target":"SuspendAndResumeServiceTests.RestoredPage, )"), std::string::npos) << text;

    // Unsubscribed, the page no longer counts; a handler bound to no object gives no target.
    service->OnBackgroundEntering(second);
    Run(service->SaveStateAsync());
    // With the page gone the earlier subscriber is the latest again. The save writes its type
    // although it is no page; that question is decided when restoring.
    EXPECT_NE(ReadAll(RecordPath()).find(R"("Target":"SuspendAndResumeServiceTests.NotAPage, )"), std::string::npos);
    // Now the latest subscriber has no object, so the target is null even though the earlier one
    // with an object is still subscribed.
    service->OnBackgroundEntering([](foundation::IInspectable const&, std::shared_ptr<OnBackgroundEnteringEventArgs> const&) { });
    Run(service->SaveStateAsync());
    EXPECT_NE(ReadAll(RecordPath()).find(R"("Target":null)"), std::string::npos);
    // This handler captures locals of the test by reference, while the service belongs to the
    // fixture and lives longer. The handler without an object captures nothing and may stay.
    service->OnBackgroundEntering(first);
}

TEST_F(SuspendAndResumeServiceTests, EnteringTheBackgroundAgainLeavesOnlyTheSecondRecord)
{
    int round = 0;
    service->OnBackgroundEntering([&](foundation::IInspectable const&, std::shared_ptr<OnBackgroundEnteringEventArgs> const& e) {
        // Gives the first save the data 1 and the second the data 2, so the text shows which of
        // them it came from.
        e->SuspensionState()->Data(JsonValue(++round));
    });
    Run(service->SaveStateAsync());
    Run(service->SaveStateAsync());
    auto const text = ReadAll(RecordPath());
    // Searching backwards from position 0 finds the text only at the very start, so this is a
    // prefix check. A second record appended to the first would still begin with "Data":1 and
    // fail.
    EXPECT_EQ(text.rfind(R"({"SuspensionState":{"Data":2,"SuspensionDate":")", 0), 0u) << text;
    std::vector<std::string> names;
    // Lists the whole folder, so a temporary file or a second record left behind by a save would
    // show up as an extra name.
    for (auto const& entry : fs::directory_iterator(RecordPath().parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "SuspendAndResumeState.json" });
}

TEST_F(SuspendAndResumeServiceTests, AFailedWriteFailsTheSave)
{
    // A folder where the record should go: it cannot be replaced, also as root.
    fs::create_directories(RecordPath() / "in-the-way");
    // The error has to come out through the awaited operation; a save that swallowed it would look
    // like a success to its caller.
    EXPECT_THROW(Run(service->SaveStateAsync()), platform::foundation::IOException);
    EXPECT_TRUE(fs::is_directory(RecordPath() / "in-the-way"));
}

TEST_F(SuspendAndResumeServiceTests, AcceptsOnlyALaunchAfterATermination)
{
    struct Case {
        foundation::IInspectable Args;
        bool Expected;
    };
    // The first five rows vary the previous state of a plain launch. The last one keeps the state
    // Terminated but is a file activation, which shows that the kind of activation counts as well
    // as the state.
    Case const cases[] = {
        { Launch(ApplicationExecutionState::Terminated), true },
        { Launch(ApplicationExecutionState::NotRunning), false },
        { Launch(ApplicationExecutionState::Running), false },
        { Launch(ApplicationExecutionState::Suspended), false },
        { Launch(ApplicationExecutionState::ClosedByUser), false },
        { std::make_shared<FileActivatedEventArgs>(
              std::vector<std::shared_ptr<platform::storage::IStorageItem>> {}, ApplicationExecutionState::Terminated),
            false },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(service->CanHandle(cases[i].Args), cases[i].Expected);
    }
    // The one the activation service and the application share.
    EXPECT_EQ(Quillora::Helpers::Singleton<SuspendAndResumeService>::Instance(),
        Quillora::Helpers::Singleton<SuspendAndResumeService>::Instance());
}

TEST_F(SuspendAndResumeServiceTests, RestoresOnlyARecordThatNamesAPage)
{
    struct Case {
        char const* Name;
        bool WithRecord;
        foundation::Type const* Target;
        bool Restores;
    };
    Case const cases[] = {
        { "no record", false, nullptr, false },
        { "no target", true, nullptr, false },
        { "a page", true, &RestoredPage::StaticType(), true },
        { "not a page", true, &NotAPage::StaticType(), false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one fixture, and the third leaves a page on show. Without a new frame
        // and an emptied list the fourth would find that page and its navigation instead of
        // nothing.
        ReplaceFrame();
        navigations.clear();
        // Removing a file that does not exist is no error, so this also works before the first
        // case has written one.
        fs::remove(RecordPath());
        if (c.WithRecord)
            WriteRecord(c.Target, JsonValue { { "caret", 7 } });
        auto const before = c.WithRecord ? ReadAll(RecordPath()) : std::string();

        Restore();

        if (c.Restores) {
            EXPECT_EQ(ShownPage(), &RestoredPage::StaticType());
            ASSERT_EQ(navigations.size(), 1u);
            // The navigation carries the parameter as a general object, so the cast checks that it
            // really is the state. The checks after it dereference the pointer, which is why a
            // null ends the test here.
            auto const state = std::dynamic_pointer_cast<SuspensionState>(navigations[0].Parameter);
            ASSERT_NE(state, nullptr) << "the record's state is the parameter";
            EXPECT_EQ(state->Data(), (JsonValue { { "caret", 7 } }));
            EXPECT_EQ(state->SuspensionDate().ToIso8601(), "2026-12-27T16:04:05.1234567+01:00");
            // The start page then stays away: the frame is no longer empty.
            EXPECT_FALSE(std::make_shared<Quillora::Activation::DefaultLaunchActivationHandler>(
                foundation::TypeName { &StartPage::StaticType() })
                             ->CanHandle(Launch(ApplicationExecutionState::Terminated)));
        } else {
            EXPECT_EQ(ShownPage(), nullptr);
            EXPECT_TRUE(navigations.empty());
        }
        // The file also stays after a successful restore; reading does not use the record up.
        EXPECT_EQ(fs::exists(RecordPath()), c.WithRecord);
        if (c.WithRecord) {
            EXPECT_EQ(ReadAll(RecordPath()), before) << "the restore changes nothing on disk";
        }
    }
}

TEST_F(SuspendAndResumeServiceTests, ACorruptRecordIsNoRecordAndStaysForInspection)
{
    struct Case {
        char const* Name;
        std::string Bytes;
        // Whether a message on the error stream is expected. An empty file and a bare null count
        // as having no record and stay silent, while the other contents count as damage.
        bool Reported;
    };
    // The rows fail at different stages: the text is no complete JSON, has something after the
    // first value, has the wrong kind of value in a place, holds a date or type name that cannot
    // be resolved, or contains a byte pair that is not valid UTF-8.
    Case const cases[] = {
        { "cut short", R"({"SuspensionState":{"Data":null,"Suspens)", true },
        { "a second value", R"({"SuspensionState":null,"Target":null} {})", true },
        { "not an object", "[1,2]", true },
        { "a state of the wrong kind", R"({"SuspensionState":5,"Target":null})", true },
        { "a date that is none", R"({"SuspensionState":{"Data":null,"SuspensionDate":"yesterday"},"Target":null})", true },
        { "a target nobody knows", R"({"SuspensionState":null,"Target":"Quillora.Views.GonePage, Quillora"})", true },
        { "bytes that are not text", std::string("{\"SuspensionState\":null,\"Target\":\"\xc3\x28\"}"), true },
        { "empty: no value, no record", "", false },
        { "null: no record", "null", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteAll(RecordPath(), c.Bytes);

        // The capture opens before the call and closes after the run, so it covers what is written
        // in either. Only one capture can be open at a time, so each case has to end its own
        // before the next begins.
        testing::internal::CaptureStderr();
        foundation::IAsyncAction restoring = service->HandleAsync(Launch(ApplicationExecutionState::Terminated));
        EXPECT_NO_THROW(Run(restoring)) << "the program goes on starting";
        auto const errors = testing::internal::GetCapturedStderr();

        // No case navigates, so the frame stays empty and need not be replaced between cases.
        EXPECT_EQ(ShownPage(), nullptr);
        EXPECT_EQ(ReadAll(RecordPath()), c.Bytes) << "left as it was";
        if (c.Reported) {
            EXPECT_NE(errors.find(RecordPath().string()), std::string::npos) << errors;
            // One line per damaged file, with the path in it: the message must neither be repeated
            // nor run over several lines.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        } else {
            EXPECT_EQ(errors, "");
        }
    }
}
