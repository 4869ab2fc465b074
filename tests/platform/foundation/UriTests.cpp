/*
 * Pins down how Uri splits, normalises, refuses and compares absolute addresses. Two tests run
 * tables of texts through the constructor, and the last compares whole objects.
 */
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/Uri.h>

#include <gtest/gtest.h>

using namespace platform::foundation;

TEST(UriTests, SplitsAnAbsoluteAddressIntoItsParts)
{
    struct Case {
        char const* text;
        char const* absolute;
        char const* scheme;
        char const* host;
        char const* path;
        char const* query;
    };
    Case const cases[] {
        { "ms-appx:///Views/MainPage.xaml", "ms-appx:///Views/MainPage.xaml", "ms-appx", "", "/Views/MainPage.xaml", "" },
        { "MS-APPX://Quillora/Views/A.xaml", "ms-appx://quillora/Views/A.xaml", "ms-appx", "quillora", "/Views/A.xaml", "" },
        { "https://User@Example.COM:8080/a/B?x=1#top", "https://User@example.com:8080/a/B?x=1#top", "https", "example.com",
            "/a/B", "?x=1" },
        { "http://example.com", "http://example.com/", "http", "example.com", "/", "" },
        { "mailto:someone@example.com", "mailto:someone@example.com", "mailto", "", "someone@example.com", "" },
        { "ms-appx:///../escape", "ms-appx:///../escape", "ms-appx", "", "/../escape", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        Uri const uri(c.text);
        EXPECT_EQ(uri.AbsoluteUri(), c.absolute);
        EXPECT_EQ(uri.SchemeName(), c.scheme);
        EXPECT_EQ(uri.Host(), c.host);
        EXPECT_EQ(uri.Path(), c.path);
        EXPECT_EQ(uri.Query(), c.query);
    }
}

TEST(UriTests, TextThatIsNoAbsoluteAddressIsRefused)
{
    // Refused are texts without a scheme, a scheme that is empty, starts with a digit or holds a
    // space, a space in the path, and a scheme with nothing after it.
    for (auto const* text : { "", "Views/MainPage.xaml", "/Views/MainPage.xaml", ":nothing", "1http://x", "ms appx:///a",
             "ms-appx:///with space", "http:" }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Uri { text }, ArgumentException);
    }
}

TEST(UriTests, EqualAddressesAreEqualObjects)
{
    EXPECT_TRUE(Uri("MS-APPX:///Views/A.xaml").Equals(Uri("ms-appx:///Views/A.xaml")));
    // Only the path differs in case here, and that is enough to make the addresses unequal.
    EXPECT_FALSE(Uri("ms-appx:///Views/A.xaml").Equals(Uri("ms-appx:///views/A.xaml")));
}
