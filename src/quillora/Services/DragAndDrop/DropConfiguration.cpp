/*
 * Holds the command properties of a drop target and turns a dropped data view into command calls.
 * The registrations live in one static object, which the constructor and the property accessors
 * reach through StaticConstructor. ProcessComandsAsync walks a static table that pairs a data
 * format with a command property and a fetch function, and it awaits one fetch at a time. Fetched
 * data of differing types passes through Fetch and AsObject, so that commands receive it as one
 * object type.
 */
#include "DropConfiguration.h"

#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>

#include <array>
#include <functional>
#include <string>

namespace Quillora::Services::DragAndDrop {

namespace foundation = platform::foundation;
using platform::datatransfer::DataPackageView;
using platform::datatransfer::StandardDataFormats;
using platform::xaml::RegisterProperty;

// The eleven properties, registered together and in this order on first use
// of the class.
struct DropConfiguration::Registrations {
    // Null is the default throughout and stands for a command that is not set; ProcessComandsAsync
    // tests for it before it fetches or executes. Members are initialised in declaration order, so
    // moving a line changes the order of registration.
    Property DropBitmapCommand = RegisterProperty<Command, DropConfiguration>("DropBitmapCommand", nullptr);
    Property DropHtmlCommand = RegisterProperty<Command, DropConfiguration>("DropHtmlCommand", nullptr);
    Property DropRtfCommand = RegisterProperty<Command, DropConfiguration>("DropRtfCommand", nullptr);
    Property DropStorageItemsCommand = RegisterProperty<Command, DropConfiguration>("DropStorageItemsCommand", nullptr);
    Property DropTextCommand = RegisterProperty<Command, DropConfiguration>("DropTextCommand", nullptr);
    Property DropApplicationLinkCommand
        = RegisterProperty<Command, DropConfiguration>("DropApplicationLinkCommand", nullptr);
    Property DropWebLinkCommand = RegisterProperty<Command, DropConfiguration>("DropWebLinkCommand", nullptr);
    // Has no row in FormatRows, because it takes the whole view and not the data of one format.
    Property DropDataViewCommand = RegisterProperty<Command, DropConfiguration>("DropDataViewCommand", nullptr);
    // ProcessComandsAsync runs none of these last three.
    Property DragEnterCommand = RegisterProperty<Command, DropConfiguration>("DragEnterCommand", nullptr);
    Property DragOverCommand = RegisterProperty<Command, DropConfiguration>("DragOverCommand", nullptr);
    Property DragLeaveCommand = RegisterProperty<Command, DropConfiguration>("DragLeaveCommand", nullptr);
};

DropConfiguration::Registrations const& DropConfiguration::StaticConstructor()
{
    // A local static is built once, by whichever caller comes first, so the references the
    // accessors return stay valid for later callers.
    static Registrations const registrations;
    return registrations;
}

DropConfiguration::DropConfiguration()
{
    // Registers the properties before the new object can be used, even if no accessor has been
    // called yet.
    StaticConstructor();
}

auto DropConfiguration::DropBitmapCommandProperty() -> Property const& { return StaticConstructor().DropBitmapCommand; }
auto DropConfiguration::DropHtmlCommandProperty() -> Property const& { return StaticConstructor().DropHtmlCommand; }
auto DropConfiguration::DropRtfCommandProperty() -> Property const& { return StaticConstructor().DropRtfCommand; }
auto DropConfiguration::DropStorageItemsCommandProperty() -> Property const&
{
    return StaticConstructor().DropStorageItemsCommand;
}
auto DropConfiguration::DropTextCommandProperty() -> Property const& { return StaticConstructor().DropTextCommand; }
auto DropConfiguration::DropApplicationLinkCommandProperty() -> Property const&
{
    return StaticConstructor().DropApplicationLinkCommand;
}
auto DropConfiguration::DropWebLinkCommandProperty() -> Property const& { return StaticConstructor().DropWebLinkCommand; }
auto DropConfiguration::DropDataViewCommandProperty() -> Property const&
{
    return StaticConstructor().DropDataViewCommand;
}
auto DropConfiguration::DragEnterCommandProperty() -> Property const& { return StaticConstructor().DragEnterCommand; }
auto DropConfiguration::DragOverCommandProperty() -> Property const& { return StaticConstructor().DragOverCommand; }
auto DropConfiguration::DragLeaveCommandProperty() -> Property const& { return StaticConstructor().DragLeaveCommand; }

namespace {

template<class T>
foundation::IInspectable AsObject(T value)
{
    // Text is a plain value and has to be boxed; the other types convert to IInspectable as they
    // are. The branch not taken is discarded at compile time, so for a given type just its own
    // conversion has to compile.
    if constexpr (std::is_same_v<T, std::string>)
        return foundation::Box(std::move(value));
    else
        return value;
}

// Waits for one getter of the view and hands its data on as an object.
template<class T>
foundation::IAsyncOperation<foundation::IInspectable> Fetch(foundation::IAsyncOperation<T> operation)
{
    // The operation is a by-value parameter, so the coroutine keeps it while suspended. A failed
    // getter throws here, which fails the operation that ProcessComandsAsync awaits.
    T data = co_await operation;
    co_return AsObject(std::move(data));
}

// One kind of dropped data: its format, the property of its command and how
// its data is fetched.
struct FormatRow {
    std::string const& (*format)();
    DropConfiguration::Property const& (*property)();
    std::function<foundation::IAsyncOperation<foundation::IInspectable>(DataPackageView const&)> fetch;
};

std::array<FormatRow, 7> const& FormatRows()
{
    // Row order is the order in which commands run: a view with both text and HTML runs the HTML
    // command (third row) before the text command (sixth). The array size must match the number of
    // rows, since a surplus element would hold null functions that the loop would call.
    static std::array<FormatRow, 7> const rows { {
        { &StandardDataFormats::ApplicationLink, &DropConfiguration::DropApplicationLinkCommandProperty,
            [](DataPackageView const& view) { return Fetch(view.GetApplicationLinkAsync()); } },
        { &StandardDataFormats::Bitmap, &DropConfiguration::DropBitmapCommandProperty,
            [](DataPackageView const& view) { return Fetch(view.GetBitmapAsync()); } },
        { &StandardDataFormats::Html, &DropConfiguration::DropHtmlCommandProperty,
            [](DataPackageView const& view) { return Fetch(view.GetHtmlFormatAsync()); } },
        { &StandardDataFormats::Rtf, &DropConfiguration::DropRtfCommandProperty,
            [](DataPackageView const& view) { return Fetch(view.GetRtfAsync()); } },
        { &StandardDataFormats::StorageItems, &DropConfiguration::DropStorageItemsCommandProperty,
            [](DataPackageView const& view) { return Fetch(view.GetStorageItemsAsync()); } },
        { &StandardDataFormats::Text, &DropConfiguration::DropTextCommandProperty,
            [](DataPackageView const& view) { return Fetch(view.GetTextAsync()); } },
        { &StandardDataFormats::WebLink, &DropConfiguration::DropWebLinkCommandProperty,
            [](DataPackageView const& view) { return Fetch(view.GetWebLinkAsync()); } },
    } };
    return rows;
}

} // namespace

// The view is taken by value, so it outlives the waits even if the caller lets go of it.
foundation::IAsyncAction DropConfiguration::ProcessComandsAsync(std::shared_ptr<DataPackageView> dataview)
{
    auto const self = SharedFrom(this); // a page may drop its configuration while data is fetched
    // Comes before the null check, so a command that is set is executed even with a null view, and
    // the exception follows. It also runs when the view holds none of the formats below.
    if (auto const command = DropDataViewCommand())
        command->Execute(dataview);
    if (!dataview)
        throw foundation::ArgumentNullException("dataview");
    // The row is held by reference across a suspension, which works because the table is static.
    for (auto const& row : FormatRows()) {
        if (!dataview->Contains(row.format()))
            continue;
        if (!GetValueAs<Command>(row.property()))
            continue;
        // The next format's fetch starts after this one's command has returned from Execute. With
        // bitmap and text both wanted, a slow bitmap holds back the text.
        auto fetch = row.fetch(*dataview);
        foundation::IInspectable data = co_await fetch;
        // Read again: the command may have been replaced (or cleared, and
        // then the data goes nowhere) while the data was on its way.
        if (auto const command = GetValueAs<Command>(row.property()))
            command->Execute(data);
    }
}

} // namespace Quillora::Services::DragAndDrop
