#pragma once

#include <platform/datatransfer/DataPackage.h>
#include <platform/foundation/Async.h>
#include <platform/xaml/DependencyObject.h>
#include <platform/xaml/DependencyProperty.h>
#include <platform/xaml/input/ICommand.h>

#include <memory>

namespace Quillora::Services::DragAndDrop {

// The commands an element runs when something is dragged onto it: for
// entering, moving over and leaving it, and one per kind of dropped data.
// Commands are only ever executed, never asked whether they can be.
class DropConfiguration : public platform::xaml::DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.DragAndDrop.DropConfiguration", platform::xaml::DependencyObject)

    using Command = std::shared_ptr<platform::xaml::input::ICommand>;
    using Property = std::shared_ptr<platform::xaml::DependencyProperty>;

    DropConfiguration();

    static Property const& DropBitmapCommandProperty();
    static Property const& DropHtmlCommandProperty();
    static Property const& DropRtfCommandProperty();
    static Property const& DropStorageItemsCommandProperty();
    static Property const& DropTextCommandProperty();
    static Property const& DropApplicationLinkCommandProperty();
    static Property const& DropWebLinkCommandProperty();
    static Property const& DropDataViewCommandProperty();
    static Property const& DragEnterCommandProperty();
    static Property const& DragOverCommandProperty();
    static Property const& DragLeaveCommandProperty();

    Command DropBitmapCommand() const { return GetValueAs<Command>(DropBitmapCommandProperty()); }
    void DropBitmapCommand(Command value) { SetValueAs(DropBitmapCommandProperty(), std::move(value)); }
    Command DropHtmlCommand() const { return GetValueAs<Command>(DropHtmlCommandProperty()); }
    void DropHtmlCommand(Command value) { SetValueAs(DropHtmlCommandProperty(), std::move(value)); }
    Command DropRtfCommand() const { return GetValueAs<Command>(DropRtfCommandProperty()); }
    void DropRtfCommand(Command value) { SetValueAs(DropRtfCommandProperty(), std::move(value)); }
    Command DropStorageItemsCommand() const { return GetValueAs<Command>(DropStorageItemsCommandProperty()); }
    void DropStorageItemsCommand(Command value) { SetValueAs(DropStorageItemsCommandProperty(), std::move(value)); }
    Command DropTextCommand() const { return GetValueAs<Command>(DropTextCommandProperty()); }
    void DropTextCommand(Command value) { SetValueAs(DropTextCommandProperty(), std::move(value)); }
    Command DropApplicationLinkCommand() const { return GetValueAs<Command>(DropApplicationLinkCommandProperty()); }
    void DropApplicationLinkCommand(Command value) { SetValueAs(DropApplicationLinkCommandProperty(), std::move(value)); }
    Command DropWebLinkCommand() const { return GetValueAs<Command>(DropWebLinkCommandProperty()); }
    void DropWebLinkCommand(Command value) { SetValueAs(DropWebLinkCommandProperty(), std::move(value)); }
    Command DropDataViewCommand() const { return GetValueAs<Command>(DropDataViewCommandProperty()); }
    void DropDataViewCommand(Command value) { SetValueAs(DropDataViewCommandProperty(), std::move(value)); }
    Command DragEnterCommand() const { return GetValueAs<Command>(DragEnterCommandProperty()); }
    void DragEnterCommand(Command value) { SetValueAs(DragEnterCommandProperty(), std::move(value)); }
    Command DragOverCommand() const { return GetValueAs<Command>(DragOverCommandProperty()); }
    void DragOverCommand(Command value) { SetValueAs(DragOverCommandProperty(), std::move(value)); }
    Command DragLeaveCommand() const { return GetValueAs<Command>(DragLeaveCommandProperty()); }
    void DragLeaveCommand(Command value) { SetValueAs(DragLeaveCommandProperty(), std::move(value)); }

    // Runs the drop's commands: the data view command at once with the view,
    // then, in a fixed order of formats (application link, bitmap, HTML, rich
    // text, storage items, text, web link), the command of each format the
    // view holds, with that format's data once it has arrived. A format whose
    // command is not set fetches nothing. The first failure (of a fetch or a
    // command) ends the operation with it; later formats are not looked at.
    platform::foundation::IAsyncAction ProcessComandsAsync(std::shared_ptr<platform::datatransfer::DataPackageView> dataview);

private:
    struct Registrations;
    static Registrations const& StaticConstructor();
};

} // namespace Quillora::Services::DragAndDrop
