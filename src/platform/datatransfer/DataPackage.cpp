/*
 * Moves data from an offering side to a receiving side as a list of format id and value pairs. The
 * typed setters pick a standard id, box strings where needed and end in SetData, which keeps one
 * entry per id under the mutex. GetView copies the list and the requested operation into a
 * DataPackageView, whose fields are const and need no lock. Its typed getters are coroutines that
 * look the id up, convert the value to the expected type and finish without waiting.
 */
#include "DataPackage.h"

#include "StandardDataFormats.h"

#include "../foundation/Exceptions.h"
#include "../foundation/PropertyValue.h"

#include <algorithm>

namespace platform::datatransfer {

using foundation::IAsyncOperation;
using foundation::IInspectable;

void DataPackage::SetText(std::string value)
{
    SetData(StandardDataFormats::Text(), foundation::Box(std::move(value)));
}

void DataPackage::SetApplicationLink(std::shared_ptr<foundation::Uri> value)
{
    SetData(StandardDataFormats::ApplicationLink(), std::move(value));
}

void DataPackage::SetBitmap(std::shared_ptr<storage::RandomAccessStreamReference> value)
{
    SetData(StandardDataFormats::Bitmap(), std::move(value));
}

void DataPackage::SetHtmlFormat(std::string value)
{
    SetData(StandardDataFormats::Html(), foundation::Box(std::move(value)));
}

void DataPackage::SetRtf(std::string value)
{
    SetData(StandardDataFormats::Rtf(), foundation::Box(std::move(value)));
}

void DataPackage::SetStorageItems(std::vector<std::shared_ptr<storage::IStorageItem>> value)
{
    // The list object is non-null even for an empty vector, so the format stays present with zero
    // items rather than being removed.
    SetData(StandardDataFormats::StorageItems(),
        std::make_shared<foundation::collections::IVectorView<storage::IStorageItem>>(std::move(value)));
}

void DataPackage::SetWebLink(std::shared_ptr<foundation::Uri> value)
{
    SetData(StandardDataFormats::WebLink(), std::move(value));
}

// The list is searched linearly and a replaced value keeps its place. Setting Text, then HTML
// Format, then Text again still lists Text first; removing Text with null before setting it again
// puts it last. Null for an id that is not held changes nothing.
void DataPackage::SetData(std::string formatId, IInspectable value)
{
    if (formatId.empty())
        throw foundation::ArgumentException("The format id is empty.", "formatId");
    std::lock_guard lock(_mutex);
    auto const found = std::find_if(_data.begin(), _data.end(), [&](auto const& entry) { return entry.first == formatId; });
    if (!value) {
        if (found != _data.end())
            _data.erase(found);
        return;
    }
    // The id is moved only now, after the search, because the search lambda compares against it by
    // reference.
    if (found != _data.end())
        found->second = std::move(value);
    else
        _data.emplace_back(std::move(formatId), std::move(value));
}

DataPackageOperation DataPackage::RequestedOperation() const
{
    std::lock_guard lock(_mutex);
    return _requestedOperation;
}

void DataPackage::RequestedOperation(DataPackageOperation value)
{
    std::lock_guard lock(_mutex);
    _requestedOperation = value;
}

// One lock covers both copies, so the view never pairs entries with an operation from a different
// moment. The entries hold shared pointers, so the value objects themselves are shared with the
// package, not cloned.
std::shared_ptr<DataPackageView> DataPackage::GetView() const
{
    std::lock_guard lock(_mutex);
    return std::make_shared<DataPackageView>(_data, _requestedOperation);
}

DataPackageView::DataPackageView(Entries data, DataPackageOperation requestedOperation)
    : _data(std::move(data))
    , _requestedOperation(requestedOperation)
{
}

bool DataPackageView::Contains(std::string const& formatId) const
{
    return Find(formatId) != nullptr;
}

std::vector<std::string> DataPackageView::AvailableFormats() const
{
    std::vector<std::string> formats;
    formats.reserve(_data.size());
    for (auto const& entry : _data)
        formats.push_back(entry.first);
    return formats;
}

// Null stands for a missing format, which works because SetData never stores a null value.
IInspectable DataPackageView::Find(std::string const& formatId) const
{
    auto const found = std::find_if(_data.begin(), _data.end(), [&](auto const& entry) { return entry.first == formatId; });
    return found == _data.end() ? nullptr : found->second;
}

IInspectable DataPackageView::Require(std::string const& formatId) const
{
    auto value = Find(formatId);
    if (!value)
        throw foundation::InvalidOperationException(
            "The data package view holds no data in the format '" + formatId + "'.");
    return value;
}

namespace {

// The value must not be null: a null would fail the cast and then be dereferenced for the message.
// Callers pass what Require returned, which is never null.
template<class T>
std::shared_ptr<T> As(IInspectable const& value, std::string const& formatId)
{
    auto typed = std::dynamic_pointer_cast<T>(value);
    if (!typed)
        throw foundation::InvalidCastException("The data in the format '" + formatId + "' is a '"
            + value->GetType().FullName() + "', not a '" + T::StaticType().FullName() + "'.");
    return typed;
}

} // namespace

// As in the other getters, a throw from Require or As happens inside the coroutine, so the call
// itself still returns an operation and the exception surfaces when its result is read or awaited.
IAsyncOperation<std::shared_ptr<foundation::Uri>> DataPackageView::GetApplicationLinkAsync() const
{
    auto const& format = StandardDataFormats::ApplicationLink();
    co_return As<foundation::Uri>(Require(format), format);
}

IAsyncOperation<std::shared_ptr<storage::RandomAccessStreamReference>> DataPackageView::GetBitmapAsync() const
{
    auto const& format = StandardDataFormats::Bitmap();
    co_return As<storage::RandomAccessStreamReference>(Require(format), format);
}

IAsyncOperation<std::string> DataPackageView::GetHtmlFormatAsync() const
{
    co_return foundation::Unbox<std::string>(Require(StandardDataFormats::Html()));
}

IAsyncOperation<std::string> DataPackageView::GetRtfAsync() const
{
    co_return foundation::Unbox<std::string>(Require(StandardDataFormats::Rtf()));
}

IAsyncOperation<std::shared_ptr<foundation::collections::IVectorView<storage::IStorageItem>>>
DataPackageView::GetStorageItemsAsync() const
{
    auto const& format = StandardDataFormats::StorageItems();
    co_return As<foundation::collections::IVectorView<storage::IStorageItem>>(Require(format), format);
}

IAsyncOperation<std::shared_ptr<foundation::Uri>> DataPackageView::GetWebLinkAsync() const
{
    auto const& format = StandardDataFormats::WebLink();
    co_return As<foundation::Uri>(Require(format), format);
}

// The view never changes, so both complete at once; a missing format is the
// operation's failure, as a drop source that cannot render it would be.
IAsyncOperation<IInspectable> DataPackageView::GetDataAsync(std::string formatId) const
{
    auto value = Find(formatId);
    if (!value)
        throw foundation::InvalidOperationException(
            "The data package view holds no data in the format '" + formatId + "'.");
    co_return value;
}

IAsyncOperation<std::string> DataPackageView::GetTextAsync() const
{
    auto const& format = StandardDataFormats::Text();
    auto const value = Find(format);
    if (!value)
        throw foundation::InvalidOperationException("The data package view holds no data in the format '" + format + "'.");
    co_return foundation::Unbox<std::string>(value);
}

} // namespace platform::datatransfer
