/*
 * Checks the two ways a save or open result reaches the user: a toast when the host has no status
 * bar, or the title alone in the status bar for three seconds when it has one. The service's
 * functions act on whichever host is current, so the tests install a host, call a function and
 * read back what the host recorded. Time is the dispatcher's and moves when a test advances it.
 */
#include "quillora/ProgramFixture.h"

#include <quillora/Services/NotificationService.h>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;
using platform::host::StatusBarAction;
using Quillora::Services::NotificationService;

namespace {

// One row per service function: the label names the case in a failure trace, and title and content
// are the exact texts expected. The functions are static, so plain function pointers are enough.
struct Message {
    char const* label;
    void (*show)();
    char const* title;
    char const* content;
};

std::vector<Message> const messages {
    { "save successful", &NotificationService::ShowNotificationSaveSuccessful, "Save successful!", "File saved to your device" },
    { "save failed", &NotificationService::ShowNotificationSaveFailed, "Save failed", "Please try again" },
    { "open failed", &NotificationService::ShowNotificationOpenFailed, "Open failed", "The file could not be read" },
};

class NotificationServiceTests : public programtests::ProgramTest { };

} // namespace

TEST_F(NotificationServiceTests, WithoutStatusBarEachMessageIsOneUnmirroredToastOfTwoLines)
{
    for (auto const& message : messages) {
        SCOPED_TRACE(message.label);
        auto const host = std::make_shared<platform::host::HeadlessHost>(); // a fresh one per case
        // Makes this host the current one until the end of the iteration. With one host for the
        // whole loop the toasts would add up, and the size check would fail at the second message.
        platform::host::Host::CurrentScope scope(host);

        message.show();

        auto const toasts = host->Toasts();
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].Title, message.title);
        EXPECT_EQ(toasts[0].Content, message.content);
        EXPECT_FALSE(toasts[0].MirroringAllowed);
        EXPECT_TRUE(host->StatusBar().empty());

        // The document itself: toast/visual/binding[@template] with exactly two texts, title first.
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(toasts[0].Xml.c_str())) << toasts[0].Xml;
        // In pugixml a missing child gives an empty node rather than an error, so a document of
        // another shape ends up as an empty template value in the next check.
        auto const binding = xml.child("toast").child("visual").child("binding");
        EXPECT_STREQ(binding.attribute("template").value(), "ToastGeneric");
        std::vector<std::string> texts;
        for (auto const child : binding.children())
            texts.push_back(std::string(child.name()) + ":" + child.text().get());
        EXPECT_EQ(texts, (std::vector<std::string> { std::string("text:") + message.title, std::string("text:") + message.content }));
        EXPECT_TRUE(xml.child("toast").attribute("launch").empty());
    }
}

TEST_F(NotificationServiceTests, WithStatusBarTheTitleAloneShowsForThreeSeconds)
{
    for (auto const& message : messages) {
        SCOPED_TRACE(message.label);
        auto const host = std::make_shared<platform::host::HeadlessHost>(); // a fresh one per case
        platform::host::Host::CurrentScope scope(host);
        host->SetHasStatusBar(true);
        auto const start = dispatcher->Now();

        message.show();
        // Lets the queued show run; the first record must still carry the start time.
        dispatcher->RunUntilIdle();
        EXPECT_EQ(host->StatusBarText(), message.title);
        EXPECT_TRUE(host->Toasts().empty());

        // Stops one millisecond short of the limit, so that a hide at 2.999 s or earlier is
        // caught; the next millisecond must bring it.
        dispatcher->AdvanceBy(3s - 1ms);
        EXPECT_EQ(host->StatusBarText(), message.title);
        dispatcher->AdvanceBy(1ms);
        EXPECT_EQ(host->StatusBarText(), std::nullopt);

        auto const records = host->StatusBar();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].At, start);
        EXPECT_EQ(records[1].Action, StatusBarAction::Hide);
        EXPECT_EQ(records[1].At - records[0].At, 3s);
    }
}

// The two messages share one indicator: the first one's hide ends the second early.
TEST_F(NotificationServiceTests, SecondStatusBarMessageIsCutShortByTheFirstOnesHide)
{
    host->SetHasStatusBar(true);
    auto const start = dispatcher->Now();

    NotificationService::ShowNotificationSaveSuccessful();
    dispatcher->AdvanceBy(1s);
    NotificationService::ShowNotificationSaveFailed();
    dispatcher->RunUntilIdle();
    EXPECT_EQ(host->StatusBarText(), "Save failed");

    // The clock now stands at 1 s + 2 s = 3 s. The second message, shown at 1 s, would have had
    // until 4 s.
    dispatcher->AdvanceBy(2s);
    EXPECT_EQ(host->StatusBarText(), std::nullopt) << "the first hide comes three seconds after the first show";
    // The second message's own hide still comes at 4 s and is recorded, although nothing is on
    // show any more.
    dispatcher->AdvanceBy(1s);

    std::vector<std::pair<std::string, std::chrono::nanoseconds>> seen;
    for (auto const& record : host->StatusBar())
        seen.emplace_back(record.Action == StatusBarAction::Show ? "show " + record.Text : "hide", record.At - start);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::chrono::nanoseconds>> {
                        { "show Save successful!", 0s }, { "show Save failed", 1s }, { "hide", 3s }, { "hide", 4s } }));
}
