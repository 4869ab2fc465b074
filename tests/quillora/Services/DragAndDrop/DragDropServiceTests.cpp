/*
 * Raises simulated drag events on elements that carry the service's two attached configurations
 * and checks what comes back. A test attaches a configuration, sends an event through DragInput,
 * then reads the returned event arguments and the commands that ran. The commands are
 * RecordingCommand objects that write their names to the fixture's log, so one list shows the
 * order across several commands. Enter, over, leave and item events are checked right after the
 * call. A drop finishes on the dispatcher, so the dispatcher has to run until idle before its
 * outcome is looked at.
 */
#include "RecordingCommand.h"

#include <quillora/Models/DragDropCompletedData.h>
#include <quillora/Models/DragDropData.h>
#include <quillora/Models/DragDropStartingData.h>
#include <quillora/Services/DragAndDrop/DragDropService.h>

#include <platform/datatransfer/DataPackage.h>
#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/DragEventArgs.h>
#include <platform/xaml/DragStartingEventArgs.h>
#include <platform/xaml/controls/Border.h>
#include <platform/xaml/controls/ListViewBase.h>
#include <platform/xaml/input/DragInput.h>
#include <platform/xaml/media/imaging/BitmapImage.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quillora::Services::DragAndDrop;
using dragdroptests::RecordingCommand;
namespace foundation = platform::foundation;
using platform::datatransfer::DataPackage;
using platform::datatransfer::DataPackageOperation;
using platform::xaml::input::DragInput;
using platform::xaml::media::imaging::BitmapImage;

namespace {

// A command that sets the accepted operation of the record it gets.
std::shared_ptr<RecordingCommand> Accepting(
    std::string name, std::shared_ptr<std::vector<std::string>> log, DataPackageOperation operation)
{
    // The operation is captured by value because the command runs long after this function has
    // returned. The change is made on the record, not on the event, so it shows in the event only
    // where the service copies the record's operation back.
    return std::make_shared<RecordingCommand>(std::move(name), std::move(log), [operation](auto const& parameter) {
        std::dynamic_pointer_cast<Quillora::Models::DragDropData>(parameter)->AcceptedOperation(operation);
    });
}

class DragDropServiceTests : public testsupport::HeadlessTest {
protected:
    // Builds a fresh package with text as its only format and hands out just its view. A test that
    // needs to compare views must keep the result, since each call makes a new one.
    std::shared_ptr<platform::datatransfer::DataPackageView> Text(std::string text) const
    {
        auto const package = std::make_shared<DataPackage>();
        package->SetText(std::move(text));
        return package->GetView();
    }

    // Created anew for each test, because the test framework builds a new fixture object every
    // time. Commands given this log write to it in the order they run, across elements and
    // configurations.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<platform::xaml::controls::Border> element = std::make_shared<platform::xaml::controls::Border>();
};

TEST_F(DragDropServiceTests, AccessorsGoThroughTheAttachedPropertiesAndIgnoreAnAbsentTarget)
{
    auto const configuration = std::make_shared<DropConfiguration>();
    DragDropService::SetConfiguration(element, configuration);
    EXPECT_EQ(DragDropService::GetConfiguration(element), configuration);
    // The cast brings the configuration to the pointer type a property value has, so the
    // comparison is about the same object being stored, not about equal contents.
    EXPECT_EQ(element->GetValue(DragDropService::ConfigurationProperty()), std::static_pointer_cast<foundation::Object>(configuration));
    EXPECT_TRUE(DragDropService::ConfigurationProperty()->IsAttached());
    // The two attached properties are independent: setting one leaves the other at its null
    // default.
    EXPECT_EQ(DragDropService::GetVisualConfiguration(element), nullptr);

    DragDropService::SetConfiguration(nullptr, configuration); // nothing happens
    DragDropService::SetVisualConfiguration(nullptr, nullptr);
    // Getter and setters differ on a null element: the setters above return quietly, while the
    // getter has no value it could give and throws.
    EXPECT_THROW(DragDropService::GetConfiguration(nullptr), foundation::ArgumentNullException);

    // An object that is not a configuration fails when the property changes.
    EXPECT_THROW(element->SetValue(DragDropService::ConfigurationProperty(), std::make_shared<VisualDropConfiguration>()),
        foundation::InvalidCastException);
}

TEST_F(DragDropServiceTests, TheEnterAndOverCommandsDecideTheAcceptedOperationAndLeaveChangesNothing)
{
    // One row gives the commands for both events and the operation each event must end with. A
    // null command means that the configuration has none for that event.
    struct Case {
        char const* name;
        std::shared_ptr<RecordingCommand> enter;
        DataPackageOperation carried; // by the DragOver event
        std::shared_ptr<RecordingCommand> over;
        DataPackageOperation expectedEnter;
        DataPackageOperation expectedOver;
    };
    // The defaults of the two events differ. Without a command, enter goes in with Move and comes
    // out as Copy, while over keeps the Move it carried. In the last row the enter command turns
    // the default Copy into None, and the over command turns the carried Copy into Move.
    std::vector<Case> const cases {
        { "no commands", nullptr, DataPackageOperation::Move, nullptr, DataPackageOperation::Copy, DataPackageOperation::Move },
        { "enter leaves the record", std::make_shared<RecordingCommand>("enter"), DataPackageOperation::Link, nullptr,
            DataPackageOperation::Copy, DataPackageOperation::Link },
        { "enter refuses, over moves", Accepting("enter", log, DataPackageOperation::None), DataPackageOperation::Copy,
            Accepting("over", log, DataPackageOperation::Move), DataPackageOperation::None, DataPackageOperation::Move },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own element. A configuration set earlier on the same element keeps
        // reacting to events, so the commands of one row would run again in the next.
        auto const target = std::make_shared<platform::xaml::controls::Border>();
        auto const configuration = std::make_shared<DropConfiguration>();
        configuration->DragEnterCommand(c.enter);
        configuration->DragOverCommand(c.over);
        DragDropService::SetConfiguration(target, configuration);

        auto const view = Text("t");
        // Enter is always raised with Move, and no row expects Move back, so the result can only
        // come from the service's default or from the command.
        EXPECT_EQ(DragInput::DragEnter(target, view, DataPackageOperation::Move)->AcceptedOperation(), c.expectedEnter);
        EXPECT_EQ(DragInput::DragOver(target, view, c.carried)->AcceptedOperation(), c.expectedOver);
        if (c.enter) {
            // Reading with at(0) makes the test fail if the command never ran. The record must
            // carry the very view the event was raised with, which is why the view is kept in a
            // variable.
            auto const data = std::dynamic_pointer_cast<Quillora::Models::DragDropData>(c.enter->Parameters.at(0));
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->DataView(), view);
        }
    }

    auto const configuration = std::make_shared<DropConfiguration>();
    // The command sets Move on its record, yet the event must still say Copy afterwards: on leave
    // the record's operation is not written back.
    configuration->DragLeaveCommand(Accepting("leave", log, DataPackageOperation::Move));
    DragDropService::SetConfiguration(element, configuration);
    EXPECT_EQ(DragInput::DragLeave(element, Text("t"), DataPackageOperation::Copy)->AcceptedOperation(),
        DataPackageOperation::Copy);
    // Shows that the leave command did run, so the unchanged Copy above is not just the result of
    // a missed call. Only the last entry counts, as the third row has already logged "enter" and
    // "over".
    EXPECT_EQ(log->back(), "leave");
}

TEST_F(DragDropServiceTests, ACommandChangedLaterIsTheOneTheNextEventRuns)
{
    auto const configuration = std::make_shared<DropConfiguration>();
    DragDropService::SetConfiguration(element, configuration);
    // The command is set after the configuration was attached. The handler has to ask the
    // configuration for its command when the event arrives; one that captured the command on
    // attaching would find null here and log nothing.
    configuration->DragEnterCommand(std::make_shared<RecordingCommand>("late", log));
    DragInput::DragEnter(element, Text("t"));
    EXPECT_EQ(*log, std::vector<std::string> { "late" });
}

TEST_F(DragDropServiceTests, AReplacedConfigurationKeepsRunningBesideTheNewOne)
{
    // Each SetConfiguration call adds handlers for the new configuration and leaves those of the
    // earlier one in place. Setting null does not detach them either.
    auto const a = std::make_shared<DropConfiguration>();
    auto const b = std::make_shared<DropConfiguration>();
    a->DragEnterCommand(std::make_shared<RecordingCommand>("A", log));
    b->DragEnterCommand(std::make_shared<RecordingCommand>("B", log));
    DragDropService::SetConfiguration(element, a);
    DragDropService::SetConfiguration(element, b);
    DragDropService::SetConfiguration(element, nullptr); // a set bound to nothing, which ignores its events

    // A single event logs both names, in the order in which the configurations were attached.
    DragInput::DragEnter(element, Text("t"));
    EXPECT_EQ(*log, (std::vector<std::string> { "A", "B" }));
}

TEST_F(DragDropServiceTests, ADropRunsTheConfigurationsCommandsAndAFailureIsNotSwallowed)
{
    auto const configuration = std::make_shared<DropConfiguration>();
    auto const text = std::make_shared<RecordingCommand>("text", log);
    configuration->DropTextCommand(text);
    DragDropService::SetConfiguration(element, configuration);
    // Drop returns its event arguments before the command's work is sure to be done. The text is
    // fetched asynchronously, so reading the parameters before the dispatcher is idle could find
    // an empty list.
    auto const drop = DragInput::Drop(element, Text("dropped"));
    dispatcher->RunUntilIdle();
    EXPECT_EQ(foundation::Unbox<std::string>(text->Parameters.at(0)), "dropped");
    // Running a command does not mark the event as handled.
    EXPECT_FALSE(drop->Handled());

    // Replaces the command on the configuration that is already attached, so the second drop
    // reaches the failing one without another SetConfiguration call.
    configuration->DropTextCommand(std::make_shared<RecordingCommand>("failing", log, [](auto const&) {
        throw foundation::InvalidOperationException("the command failed");
    }));
    DragInput::Drop(element, Text("again"));
    dispatcher->RunUntilIdle();
    // The exception does not come out of the Drop call, which has already returned. It turns up as
    // an unhandled exception of the dispatcher, where the test collects it.
    EXPECT_EQ(dispatcher->TakeUnhandledExceptions().size(), 1u);
}

TEST_F(DragDropServiceTests, ListCommandsRunOnlyForAListConfigurationOnAList)
{
    auto const list = std::make_shared<platform::xaml::controls::ListView>();
    auto const listConfiguration = std::make_shared<ListViewDropConfiguration>();
    // The command fills the package through its record. That reaches the drag only because the
    // record holds the event's own package and not a copy, which the pointer comparison further
    // down confirms.
    auto const starting = std::make_shared<RecordingCommand>("starting", log, [](auto const& parameter) {
        auto const data = std::dynamic_pointer_cast<Quillora::Models::DragDropStartingData>(parameter);
        data->Data()->SetText("filled by the command");
    });
    auto const completed = std::make_shared<RecordingCommand>("completed", log);
    listConfiguration->DragItemsStartingCommand(starting);
    listConfiguration->DragItemsCompletedCommand(completed);
    // An ordinary command on the list configuration, to show that the list events come in addition
    // to the inherited ones and do not replace them.
    listConfiguration->DragEnterCommand(std::make_shared<RecordingCommand>("enter", log));
    DragDropService::SetConfiguration(list, listConfiguration);

    auto const item = foundation::Box(std::string("item"));
    auto const start = DragInput::StartDragItems(list, { item });
    DragInput::CompleteDragItems(list, { item }, DataPackageOperation::Move);
    DragInput::DragEnter(list, Text("t"));
    EXPECT_EQ(*log, (std::vector<std::string> { "starting", "completed", "enter" }));
    auto const startData = std::dynamic_pointer_cast<Quillora::Models::DragDropStartingData>(starting->Parameters.at(0));
    EXPECT_EQ(startData->Data(), start->Data());
    EXPECT_EQ(startData->Items()->GetAt(0), item);
    // Nothing but the starting command put text into this package, so finding the format proves
    // that the command's change arrived in the drag data.
    EXPECT_TRUE(start->Data()->GetView()->Contains(platform::datatransfer::StandardDataFormats::Text()));
    auto const endData = std::dynamic_pointer_cast<Quillora::Models::DragDropCompletedData>(completed->Parameters.at(0));
    // The operation the drag was completed with is passed on to the command as its result.
    EXPECT_EQ(endData->DropResult(), DataPackageOperation::Move);
    EXPECT_EQ(endData->Items()->GetAt(0), item);

    // A plain configuration on a list, and a list configuration on an element that is no list.
    log->clear();
    // Items are dragged only where both conditions hold, a list and a list configuration. Starting
    // a drag on this list with the plain configuration logs nothing, while the enter event still
    // works on both elements, which leaves "plain enter" and then "enter".
    auto const otherList = std::make_shared<platform::xaml::controls::ListView>();
    auto const plain = std::make_shared<DropConfiguration>();
    plain->DragEnterCommand(std::make_shared<RecordingCommand>("plain enter", log));
    DragDropService::SetConfiguration(otherList, plain);
    DragDropService::SetConfiguration(element, listConfiguration);
    DragInput::StartDragItems(otherList, { item });
    DragInput::DragEnter(otherList, Text("t"));
    DragInput::DragEnter(element, Text("t"));
    EXPECT_EQ(*log, (std::vector<std::string> { "plain enter", "enter" }));
}

TEST_F(DragDropServiceTests, TheVisualConfigurationSetsTheDragVisual)
{
    auto const visual = std::make_shared<VisualDropConfiguration>();
    auto const startImage = std::make_shared<BitmapImage>(std::make_shared<foundation::Uri>("ms-appx:///Icons/start.png"));
    visual->DragStartingImage(startImage);
    DragDropService::SetVisualConfiguration(element, visual);

    // The starting image goes to the visual of the drag's source, whereas the caption, flags and
    // drop-over image go to the override that the target supplies during DragOver.
    EXPECT_EQ(DragInput::StartDrag(element)->DragUI()->ContentImage(), startImage);
    auto over = DragInput::DragOver(element, Text("t"))->DragUIOverride();
    EXPECT_EQ(over->Caption(), "");
    // The three flags are on unless the configuration turns them off, so an untouched
    // configuration hides nothing.
    EXPECT_TRUE(over->IsCaptionVisible() && over->IsContentVisible() && over->IsGlyphVisible());
    EXPECT_EQ(over->ContentImage(), nullptr); // no drop-over image: caption and flags only

    // Read when the event arrives.
    auto const overImage = std::make_shared<BitmapImage>();
    // The same configuration object is changed without being attached again. Two flags are
    // switched off and the caption flag is left on, so mixing up the flags would show.
    visual->Caption("Copy here");
    visual->IsGlyphVisible(false);
    visual->IsContentVisible(false);
    visual->DropOverImage(overImage);
    over = DragInput::DragOver(element, Text("t"))->DragUIOverride();
    EXPECT_EQ(over->Caption(), "Copy here");
    EXPECT_TRUE(over->IsCaptionVisible());
    EXPECT_FALSE(over->IsContentVisible());
    EXPECT_FALSE(over->IsGlyphVisible());
    EXPECT_EQ(over->ContentImage(), overImage);
}

TEST_F(DragDropServiceTests, TheVisualAndTheCommandConfigurationsWorkSideBySide)
{
    auto const visual = std::make_shared<VisualDropConfiguration>();
    visual->Caption("Move");
    auto const configuration = std::make_shared<DropConfiguration>();
    // Both configurations listen to the same DragOver event. One writes the visual override and
    // the other the accepted operation, so neither may reset what the other has set, whichever
    // runs first.
    configuration->DragOverCommand(Accepting("over", log, DataPackageOperation::Move));
    DragDropService::SetVisualConfiguration(element, visual);
    DragDropService::SetConfiguration(element, configuration);
    auto const over = DragInput::DragOver(element, Text("t"));
    EXPECT_EQ(over->DragUIOverride()->Caption(), "Move");
    EXPECT_EQ(over->AcceptedOperation(), DataPackageOperation::Move);
}

} // namespace
