#include <quillora/Models/TextDataModel.h>

#include <gtest/gtest.h>

#include <platform/foundation/Equality.h>

#include <memory>

using Quillora::Models::TextDataModel;

// Absent and empty differ, and equality is identity: both matter to the view
// model (the prompt test, the "Data" notification).
TEST(TextDataModelTests, StartsWithoutTextOrTitleAndComparesByIdentity)
{
    auto const first = std::make_shared<TextDataModel>();
    EXPECT_EQ(first->Text(), std::nullopt);
    EXPECT_EQ(first->DocumentTitle(), std::nullopt);

    first->Text("");
    EXPECT_EQ(first->Text(), std::optional<std::string>(""));

    auto const second = std::make_shared<TextDataModel>();
    second->Text("");
    EXPECT_FALSE(platform::foundation::AreEqual(first, second));
    EXPECT_TRUE(platform::foundation::AreEqual(first, std::shared_ptr<TextDataModel>(first)));
}

// A shared text is one value for both until either is set again.
TEST(TextDataModelTests, SharedTextIsReplacedForOneModelAlone)
{
    TextDataModel original;
    original.Text("saved text");
    TextDataModel saved;
    saved.ShareTextOf(original);
    EXPECT_EQ(saved.Text(), "saved text");
    EXPECT_EQ(&saved.Text(), &original.Text()) << "copied rather than shared";

    saved.Text("typed after the save");
    EXPECT_EQ(original.Text(), "saved text");
    original.Text(std::nullopt);
    EXPECT_EQ(saved.Text(), "typed after the save");

    TextDataModel absent;
    saved.ShareTextOf(absent);
    EXPECT_EQ(saved.Text(), std::nullopt);
}
