/*
 * Loads XML text into a document and checks both the text it gives back and the tree behind it,
 * then feeds it malformed text and checks the error raised and that the earlier content survives.
 */
#include <platform/foundation/Exceptions.h>
#include <platform/xml/XmlDocument.h>

#include <gtest/gtest.h>

#include <string>

using namespace platform::foundation;
using platform::xml::XmlDocument;

TEST(XmlDocumentTests, GetXmlGivesTheDocumentBackWithoutTheDeclaration)
{
    XmlDocument document;
    document.LoadXml(R"(<?xml version="1.0" encoding="utf-8"?><toast><text a="&quot;">x &amp; &lt;y&gt;</text></toast>)");
    EXPECT_EQ(document.GetXml(), R"(<toast><text a="&quot;">x &amp; &lt;y&gt;</text></toast>)");
    // The tree holds the decoded text, while GetXml gives the same text escaped.
    EXPECT_STREQ(document.Document().child("toast").child_value("text"), "x & <y>");
}

TEST(XmlDocumentTests, MalformedXmlIsAnArgumentErrorAndKeepsTheDocument)
{
    XmlDocument document;
    document.LoadXml("<toast/>");
    // One document serves all rounds, so a load that cleared it before failing would show at the
    // GetXml check.
    for (std::string const bad : { "<toast><text>x</toast>", "", "just text", "<a/><b/>", "<toast a=1/>" }) {
        SCOPED_TRACE(bad);
        try {
            document.LoadXml(bad);
            ADD_FAILURE() << "malformed XML was accepted";
        } catch (ArgumentException const& error) {
            EXPECT_EQ(error.ParamName(), "xml");
            EXPECT_EQ(error.Message().rfind("The XML is not well formed: ", 0), 0u) << error.Message();
        }
        EXPECT_EQ(document.GetXml(), "<toast/>");
    }

    try {
        document.LoadXml("<toast><text>x</toast>");
    } catch (ArgumentException const& error) {
        // Counted from zero, the two opening tags take 0 to 12, x is 13 and the end tag's first
        // two signs are 14 and 15, so 16 is where the mismatched name begins.
        EXPECT_NE(error.Message().find("at offset 16"), std::string::npos) << "where the parser stopped: " << error.Message();
    }
}
