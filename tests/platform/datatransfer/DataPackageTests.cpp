/*
 * Follows data from a DataPackage, where formats are set, to the view returned by GetView, where
 * they are read back through asynchronous calls. The tests hold three rules in place: a view keeps
 * what the package held when GetView was called, formats are listed in the order they were first
 * set, and reading an absent format fails through the operation. Format ids and flag values are
 * checked literally too.
 */
#include <platform/datatransfer/DataPackage.h>
#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::datatransfer;
using namespace platform::foundation;
using Strings = std::vector<std::string>;

namespace {

using DataPackageTests = testsupport::HeadlessTest;

} // namespace

TEST_F(DataPackageTests, TheViewOffersTheTextThatWasSet)
{
    auto const package = std::make_shared<DataPackage>();
    package->SetText("dropped\r\ntext");
    package->SetData(StandardDataFormats::Html(), Box("<b>x</b>"));
    auto const view = package->GetView();

    EXPECT_TRUE(view->Contains(StandardDataFormats::Text()));
    // The raw id works as well as the accessor, since a format is looked up by its text.
    EXPECT_TRUE(view->Contains("HTML Format"));
    EXPECT_FALSE(view->Contains(StandardDataFormats::StorageItems()));
    EXPECT_EQ(view->AvailableFormats(), (Strings { "Text", "HTML Format" }));
    EXPECT_EQ(Run(view->GetTextAsync()), "dropped\r\ntext");
    EXPECT_EQ(UnboxText(Run(view->GetDataAsync(StandardDataFormats::Html()))), "<b>x</b>");
}

TEST_F(DataPackageTests, AViewWithoutTheFormatFailsNamingIt)
{
    auto const package = std::make_shared<DataPackage>();
    package->SetData(StandardDataFormats::StorageItems(), Box("/tmp/a.txt"));
    auto const view = package->GetView();

    EXPECT_FALSE(view->Contains(StandardDataFormats::Text()));
    // The call has to return a finished operation, and the exception appears only at GetResults.
    // If GetTextAsync threw by itself, the test would end here with an uncaught exception.
    auto const text = view->GetTextAsync();
    ASSERT_TRUE(text.IsDone()) << "the failure is the operation's, not the call's";
    try {
        text.GetResults();
        ADD_FAILURE() << "a view without text gave text";
    } catch (InvalidOperationException const& error) {
        // The id is searched for with its quotes, so a message that only says that something
        // failed does not pass.
        EXPECT_NE(std::string(error.what()).find("'Text'"), std::string::npos) << error.what();
    }
    EXPECT_THROW(Run(view->GetDataAsync(StandardDataFormats::WebLink())), InvalidOperationException);
}

TEST_F(DataPackageTests, AViewIsASnapshot)
{
    auto const package = std::make_shared<DataPackage>();
    package->SetText("first");
    package->RequestedOperation(DataPackageOperation::Copy);
    // Taken between two rounds of changes: nothing done to the package from here on may show in
    // this view.
    auto const before = package->GetView();

    package->SetData(StandardDataFormats::Rtf(), Box("{\\rtf1}"));
    package->SetText("second");
    package->SetData(StandardDataFormats::Text(), Box("third")); // replaces in place
    EXPECT_EQ(Run(before->GetTextAsync()), "first");
    EXPECT_EQ(before->AvailableFormats(), (Strings { "Text" }));
    EXPECT_EQ(before->RequestedOperation(), DataPackageOperation::Copy);
    // Text was set three times but keeps its first place, ahead of the Rtf entry that was added in
    // between.
    EXPECT_EQ(package->GetView()->AvailableFormats(), (Strings { "Text", "Rich Text Format" }));
    // SetText and SetData with the Text id write the same entry, so the last call wins.
    EXPECT_EQ(Run(package->GetView()->GetTextAsync()), "third");

    package->SetData(StandardDataFormats::Text(), nullptr);
    EXPECT_FALSE(package->GetView()->Contains(StandardDataFormats::Text())) << "an absent value removes the format";
}

// Some ids differ from their accessor's name: Html gives HTML Format and WebLink gives
// UniformResourceLocatorW. These are Windows clipboard format names and have to match letter for
// letter.
TEST_F(DataPackageTests, StandardFormatIds)
{
    EXPECT_EQ(StandardDataFormats::Text(), "Text");
    EXPECT_EQ(StandardDataFormats::ApplicationLink(), "ApplicationLink");
    EXPECT_EQ(StandardDataFormats::Bitmap(), "Bitmap");
    EXPECT_EQ(StandardDataFormats::Html(), "HTML Format");
    EXPECT_EQ(StandardDataFormats::Rtf(), "Rich Text Format");
    EXPECT_EQ(StandardDataFormats::StorageItems(), "Shell IDList Array");
    EXPECT_EQ(StandardDataFormats::WebLink(), "UniformResourceLocatorW");
}

TEST_F(DataPackageTests, OperationsCombineAsFlags)
{
    auto const both = DataPackageOperation::Copy | DataPackageOperation::Move;
    // Copy is 1 and Move is 2, so together they make 3. Masking with Move gives Move back, and
    // Link shares no bit with the pair, which leaves None.
    EXPECT_EQ(static_cast<std::uint32_t>(both), 3u);
    EXPECT_EQ(both & DataPackageOperation::Move, DataPackageOperation::Move);
    EXPECT_EQ(both & DataPackageOperation::Link, DataPackageOperation::None);
}
