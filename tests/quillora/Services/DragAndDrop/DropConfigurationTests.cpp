/*
 * Checks the drop configurations directly, without raising a drag event: the dependency properties
 * they register and the way ProcessComandsAsync turns a data package view into command calls. A
 * processing test sets commands, fills the fixture's package and passes its view on. The data view
 * command gets the whole view first; after it, each format that is both offered and has a command
 * is fetched and handed over in a fixed order. The shared log shows that order, and a failure on
 * the way ends the processing, so later commands leave no entry.
 */
#include "RecordingCommand.h"

#include <quillora/Services/DragAndDrop/DropConfiguration.h>
#include <quillora/Services/DragAndDrop/ListViewDropConfiguration.h>
#include <quillora/Services/DragAndDrop/VisualDropConfiguration.h>

#include <platform/datatransfer/DataPackage.h>
#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/storage/StorageFile.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Quillora::Services::DragAndDrop;
using dragdroptests::RecordingCommand;
namespace foundation = platform::foundation;
using platform::datatransfer::DataPackage;

namespace {

// Keeps the order of the given properties, so comparing the result with a list checks the order of
// registration as well as the names.
std::vector<std::string> NamesOf(std::vector<std::shared_ptr<platform::xaml::DependencyProperty>> const& properties)
{
    std::vector<std::string> names;
    for (auto const& property : properties)
        names.push_back(property->Name());
    return names;
}

TEST(DropConfigurationRegistrationTests, RegistersItsPropertiesInOrderWithEmptyDefaults)
{
    ListViewDropConfiguration const list; // registers the base's first, then its own, all owned by the base
    EXPECT_EQ(NamesOf(platform::xaml::DependencyProperty::RegisteredFor(DropConfiguration::StaticType())),
        (std::vector<std::string> { "DropBitmapCommand", "DropHtmlCommand", "DropRtfCommand", "DropStorageItemsCommand",
            "DropTextCommand", "DropApplicationLinkCommand", "DropWebLinkCommand", "DropDataViewCommand",
            "DragEnterCommand", "DragOverCommand", "DragLeaveCommand", "DragItemsStartingCommand",
            "DragItemsCompletedCommand" }));
    // The list configuration registers its two extra properties with the base class as their
    // owner, so a lookup by its own type finds none.
    EXPECT_TRUE(platform::xaml::DependencyProperty::RegisteredFor(ListViewDropConfiguration::StaticType()).empty());
    EXPECT_EQ(list.DropTextCommand(), nullptr);
    EXPECT_EQ(list.DragItemsCompletedCommand(), nullptr);

    VisualDropConfiguration const visual;
    EXPECT_EQ(NamesOf(platform::xaml::DependencyProperty::RegisteredFor(VisualDropConfiguration::StaticType())),
        (std::vector<std::string> { "Caption", "IsCaptionVisible", "IsContentVisible", "IsGlyphVisible",
            "DragStartingImage", "DropOverImage" }));
    EXPECT_EQ(visual.Caption(), "");
    // The visibility flags are the exception among the defaults: they start as true, while the
    // caption is empty and the images and commands are null.
    EXPECT_TRUE(visual.IsCaptionVisible());
    EXPECT_TRUE(visual.IsContentVisible());
    EXPECT_TRUE(visual.IsGlyphVisible());
    EXPECT_EQ(visual.DragStartingImage(), nullptr);
    EXPECT_EQ(visual.DropOverImage(), nullptr);
}

TEST(DropConfigurationRegistrationTests, ACommandPropertyHoldingAnotherObjectFailsItsGetter)
{
    DropConfiguration configuration;
    // Storing the wrong kind of object succeeds here. The mismatch shows only when the typed
    // getter casts the value, unlike the attached configuration property of the service, which
    // rejects a wrong object on setting.
    configuration.SetValue(DropConfiguration::DropTextCommandProperty(), std::make_shared<DropConfiguration>());
    EXPECT_THROW(configuration.DropTextCommand(), foundation::InvalidCastException);
}

// Holds one configuration, one package and one log for each test. Commands and formats may be set
// in any order, but the view should be taken after the package has been filled.
class ProcessComandsTests : public testsupport::HeadlessTest {
protected:
    std::shared_ptr<RecordingCommand> Command(std::string name)
    {
        return std::make_shared<RecordingCommand>(std::move(name), log);
    }

    // Runs the drop to its end.
    void Process(std::shared_ptr<platform::datatransfer::DataPackageView> view)
    {
        // A failure inside the operation comes out of Run as an exception, which the tests of
        // failing commands and fetches depend on.
        auto operation = configuration->ProcessComandsAsync(std::move(view));
        Run(operation);
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    // A list configuration held through its base type, so the tests cover processing as the
    // derived class inherits it.
    std::shared_ptr<DropConfiguration> configuration = std::make_shared<ListViewDropConfiguration>();
    std::shared_ptr<DataPackage> package = std::make_shared<DataPackage>();
};

TEST_F(ProcessComandsTests, WithoutCommandsOnlyAsksWhichFormatsThereAre)
{
    package->SetText("text");
    // The operation is inspected without running the dispatcher, so it can be done only if it
    // never had to wait. Text is on offer, but with no command for it there is no reason to fetch
    // it.
    auto operation = configuration->ProcessComandsAsync(package->GetView());
    EXPECT_TRUE(operation.IsDone()); // nothing fetched, nothing waited for
    operation.GetResults();
}

TEST_F(ProcessComandsTests, TheDataViewCommandRunsFirstAndAtOnceBesideTheFormatCommands)
{
    auto const viewCommand = Command("data view");
    auto const text = Command("text");
    configuration->DropDataViewCommand(viewCommand);
    configuration->DropTextCommand(text);
    package->SetText("dropped");
    auto const view = package->GetView();

    auto operation = configuration->ProcessComandsAsync(view);
    // The log may already hold more than one entry if the text was available without waiting, so
    // only a minimum is required. The check must stop the test on failure, because front() on an
    // empty vector is undefined.
    ASSERT_GE(log->size(), 1u); // before the first wait
    EXPECT_EQ(log->front(), "data view");
    Run(operation);

    EXPECT_EQ(*log, (std::vector<std::string> { "data view", "text" }));
    // This command receives the view object itself, while the text command gets its string boxed
    // as an object.
    EXPECT_EQ(viewCommand->Parameters, std::vector<foundation::IInspectable> { view });
    ASSERT_EQ(text->Parameters.size(), 1u);
    EXPECT_EQ(foundation::Unbox<std::string>(text->Parameters[0]), "dropped");
}

TEST_F(ProcessComandsTests, RunsTheCommandOfEachOfferedFormatInTheFixedOrder)
{
    // Set in another order than they run.
    configuration->DropWebLinkCommand(Command("web link"));
    configuration->DropTextCommand(Command("text"));
    configuration->DropStorageItemsCommand(Command("storage items"));
    configuration->DropRtfCommand(Command("rtf"));
    configuration->DropHtmlCommand(Command("html"));
    configuration->DropBitmapCommand(Command("bitmap"));
    configuration->DropApplicationLinkCommand(Command("application link"));
    package->SetWebLink(std::make_shared<foundation::Uri>("https://example.org/"));
    package->SetText("t");
    package->SetHtmlFormat("<b>t</b>");
    package->SetRtf("{\\rtf1 t}");
    package->SetApplicationLink(std::make_shared<foundation::Uri>("quillora:open"));
    package->SetBitmap(platform::storage::RandomAccessStreamReference::CreateFromUri(
        std::make_shared<foundation::Uri>("file:///tmp/picture.png")));
    // The package was also filled in an order that differs from the expected one, with the web
    // link first. Neither the order of setting commands nor that of adding formats can therefore
    // explain the result.
    Process(package->GetView());
    EXPECT_EQ(*log,
        (std::vector<std::string> { "application link", "bitmap", "html", "rtf", "text", "web link" })); // no items offered
}

TEST_F(ProcessComandsTests, HandsEachCommandItsFormatsData)
{
    // These three commands are kept in variables because their recorded parameters are read after
    // the drop.
    auto const html = Command("html");
    auto const link = Command("web link");
    auto const files = Command("storage items");
    configuration->DropHtmlCommand(html);
    configuration->DropWebLinkCommand(link);
    configuration->DropStorageItemsCommand(files);
    configuration->DropTextCommand(Command("text"));
    auto const uri = std::make_shared<foundation::Uri>("https://example.org/a");
    auto const path = dataRoot / "dropped.txt";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the file is looked up.
    std::ofstream(path) << "x";
    auto lookup = platform::storage::StorageFile::GetFileFromPathAsync(path);
    auto const file = Run(lookup);
    package->SetHtmlFormat("<p>a</p>");
    package->SetWebLink(uri);
    package->SetStorageItems({ file });
    Process(package->GetView());

    EXPECT_EQ(*log, (std::vector<std::string> { "html", "storage items", "web link" })); // no text offered
    EXPECT_EQ(foundation::Unbox<std::string>(html->Parameters.at(0)), "<p>a</p>");
    // A link is passed as the Uri object itself and can be compared by pointer, whereas the HTML
    // above has to be unboxed.
    EXPECT_EQ(link->Parameters.at(0), std::static_pointer_cast<foundation::Object>(uri));
    // Files arrive together as one vector view of storage items, even when there is only one, so a
    // command must expect a collection and not a file.
    auto const items = std::dynamic_pointer_cast<foundation::collections::IVectorView<platform::storage::IStorageItem>>(
        files->Parameters.at(0));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Size(), 1u);
    EXPECT_EQ(items->GetAt(0)->Path(), file->Path());
}

TEST_F(ProcessComandsTests, AFailingCommandEndsTheDropBeforeTheLaterFormats)
{
    // HTML comes before text in the fixed order, so the text command is still waiting when this
    // one throws. The log nevertheless contains "html", because RecordingCommand notes its name
    // before it runs the action.
    configuration->DropHtmlCommand(std::make_shared<RecordingCommand>("html", log, [](auto const&) {
        throw foundation::InvalidOperationException("the command failed");
    }));
    configuration->DropTextCommand(Command("text"));
    package->SetText("t");
    package->SetHtmlFormat("<b>t</b>");
    EXPECT_THROW(Process(package->GetView()), foundation::InvalidOperationException);
    EXPECT_EQ(*log, std::vector<std::string> { "html" });
}

TEST_F(ProcessComandsTests, AFailingFetchEndsTheDrop)
{
    // The bitmap format is offered but holds a string, so the fetch fails its cast before the
    // bitmap command can run. Text comes later in the order and is never reached, although its
    // data is fine, which leaves the log empty.
    configuration->DropBitmapCommand(Command("bitmap"));
    configuration->DropTextCommand(Command("text"));
    package->SetData(platform::datatransfer::StandardDataFormats::Bitmap(), foundation::Box(std::string("not a bitmap")));
    package->SetText("t");
    EXPECT_THROW(Process(package->GetView()), foundation::InvalidCastException);
    EXPECT_TRUE(log->empty());
}

} // namespace
