/*
 * Checks the XML that toast content is turned into, comparing whole strings so that element order,
 * quoting and the lack of white space are fixed too. The helpers build the content from the inside
 * out: texts, binding, visual, toast. One test loads the XML again and lets the notifier take the
 * texts out, which shows that writer and reader agree.
 */
#include <platform/notifications/ToastNotifier.h>
#include <platform/toolkit/ToastContent.h>
#include <platform/xml/XmlDocument.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace platform::toolkit;

namespace {

// An absent text is passed on as absent, so the writer decides how it looks.
std::shared_ptr<AdaptiveText> Text(std::optional<std::string> text)
{
    auto line = std::make_shared<AdaptiveText>();
    line->Text(std::move(text));
    return line;
}

// Content as the program builds it: a visual, a generic binding, the two lines.
std::shared_ptr<ToastContent> TwoLines(std::optional<std::string> title, std::optional<std::string> content)
{
    auto binding = std::make_shared<ToastBindingGeneric>();
    binding->Children().push_back(Text(std::move(title)));
    binding->Children().push_back(Text(std::move(content)));
    auto visual = std::make_shared<ToastVisual>();
    visual->BindingGeneric(binding);
    auto toast = std::make_shared<ToastContent>();
    toast->Visual(visual);
    return toast;
}

constexpr char declaration[] = R"(<?xml version="1.0" encoding="utf-8"?>)";

} // namespace

TEST(ToastContentTests, WritesTheToastSchemaExactly)
{
    EXPECT_EQ(TwoLines("Save successful!", "File saved to your device")->GetContent(),
        std::string(declaration)
            + R"(<toast><visual><binding template="ToastGeneric"><text>Save successful!</text>)"
              R"(<text>File saved to your device</text></binding></visual></toast>)");
}

TEST(ToastContentTests, EscapesEveryTextAndWritesAbsentTextEmpty)
{
    // The five special characters become entities, quotes and apostrophes included. An absent text
    // still gives an empty element, which keeps the second line in its place.
    EXPECT_EQ(TwoLines(R"(<&> "it's")", std::nullopt)->GetContent(),
        std::string(declaration)
            + R"(<toast><visual><binding template="ToastGeneric"><text>&lt;&amp;&gt; &quot;it&apos;s&quot;</text>)"
              R"(<text></text></binding></visual></toast>)");
}

TEST(ToastContentTests, TheTextsComeBackThroughTheNotifier)
{
    // The title already contains "&amp;" as plain text. Its ampersand must be escaped again, to
    // "&amp;amp;", or the title would come back with a bare "&".
    std::string const title = R"(a <b> & "c" 'd' &amp; ü)";
    auto document = std::make_shared<platform::xml::XmlDocument>();
    document->LoadXml(TwoLines(title, "second")->GetContent());
    auto const request
        = platform::notifications::ToastNotifier::MakeRequest(platform::notifications::ToastNotification(document));
    // The notifier goes by position: the first text is the title, the second the content.
    EXPECT_EQ(request.Title, title);
    EXPECT_EQ(request.Content, "second");
}

TEST(ToastContentTests, MissingPartsAreLeftOut)
{
    ToastContent empty;
    EXPECT_EQ(empty.GetContent(), std::string(declaration) + "<toast></toast>");
    // A visual that is set but has no binding still writes its own element; just the absent part
    // inside is left out.
    empty.Visual(std::make_shared<ToastVisual>());
    EXPECT_EQ(empty.GetContent(), std::string(declaration) + "<toast><visual></visual></toast>");
}
