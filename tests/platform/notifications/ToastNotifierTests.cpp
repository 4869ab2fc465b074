/*
 * Follows a toast from its XML to the request that reaches the host. The helper parses the text
 * and wraps the document in a notification; the tests then either show it through a notifier and
 * read the host's record, or call MakeRequest directly to check the extraction of texts alone.
 * Mirroring is a property of the notification, not of the XML.
 */
#include "../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/notifications/ToastNotificationManager.h>
#include <platform/xml/XmlDocument.h>

#include <gtest/gtest.h>

#include <string>

using namespace platform::foundation;
using namespace platform::notifications;
using platform::xml::XmlDocument;

namespace {

class ToastNotifierTests : public platformtests::HostedTest {
protected:
    static std::shared_ptr<ToastNotification> Toast(std::string const& xml)
    {
        auto document = std::make_shared<XmlDocument>();
        document->LoadXml(xml);
        return std::make_shared<ToastNotification>(document);
    }
};

} // namespace

TEST_F(ToastNotifierTests, TheHostGetsTheTwoTextsTheXmlAndTheMirroring)
{
    // The first text becomes the title and the second the content, with entities decoded; the
    // third is dropped from both.
    auto const toast = Toast(R"(<?xml version="1.0" encoding="utf-8"?><toast><visual><binding template="ToastGeneric">)"
                             R"(<text>Save &lt;failed&gt; &amp; more</text><text>Please try again</text>)"
                             R"(<text>third</text></binding></visual></toast>)");
    EXPECT_EQ(toast->NotificationMirroring(), NotificationMirroring::Allowed);
    // Changed from its default after construction, so the value in force at Show is what must
    // reach the host.
    toast->NotificationMirroring(NotificationMirroring::Disabled);
    ToastNotificationManager::CreateToastNotifier()->Show(toast);

    ASSERT_EQ(host->Toasts().size(), 1u);
    auto const shown = host->Toasts()[0];
    EXPECT_EQ(shown.Title, "Save <failed> & more");
    EXPECT_EQ(shown.Content, "Please try again");
    // Compared with what the document itself writes out, not with the literal above, whose form
    // may differ.
    EXPECT_EQ(shown.Xml, toast->Content()->GetXml());
    EXPECT_FALSE(shown.MirroringAllowed);
}

TEST_F(ToastNotifierTests, MissingTextsAreEmpty)
{
    struct Case {
        char const* xml;
        char const* title;
        char const* content;
    };
    // An empty first text still takes the title's place, so "b" stays the content. The
    // ToastGeneric binding is used even when another binding comes before it, and CDATA is taken
    // literally.
    Case const cases[] = {
        { R"(<toast><visual><binding template="ToastGeneric"><text>Only</text></binding></visual></toast>)", "Only", "" },
        { R"(<toast><visual><binding template="ToastGeneric"><text/><text>b</text></binding></visual></toast>)", "", "b" },
        { R"(<toast><visual><binding template="ToastGeneric"></binding></visual></toast>)", "", "" },
        { R"(<toast/>)", "", "" },
        { R"(<toast><visual><binding template="ToastText01"><text>x</text></binding>)"
          R"(<binding template="ToastGeneric"><text>generic</text></binding></visual></toast>)",
            "generic", "" },
        { R"(<toast><visual><binding template="ToastGeneric"><text><![CDATA[a<b]]></text></binding></visual></toast>)",
            "a<b", "" },
    };
    for (auto const& [xml, title, content] : cases) {
        SCOPED_TRACE(xml);
        auto const request = ToastNotifier::MakeRequest(*Toast(xml));
        EXPECT_EQ(request.Title, title);
        EXPECT_EQ(request.Content, content);
        EXPECT_TRUE(request.MirroringAllowed);
    }
}

TEST_F(ToastNotifierTests, NullArgumentsAreRefused)
{
    EXPECT_THROW(ToastNotification(nullptr), ArgumentNullException);
    EXPECT_THROW(ToastNotificationManager::CreateToastNotifier()->Show(nullptr), ArgumentNullException);
    // The refused Show must fail before anything is handed to the host.
    EXPECT_TRUE(host->Toasts().empty());
}
