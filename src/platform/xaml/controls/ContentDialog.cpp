#include "ContentDialog.h"

#include "../../foundation/Exceptions.h"
#include "../../foundation/PropertyValue.h"

namespace platform::xaml::controls {

using foundation::IAsyncOperation;
using foundation::IInspectable;

namespace {

// The one dialog of the process that may be open. Claimed before the host is
// asked and released when the showing's coroutine frame goes, which happens
// before anyone waiting for ShowAsync resumes, so a waiter may open the next.
struct OpenDialogSlot {
    std::mutex mutex;
    bool taken = false;
};

OpenDialogSlot& Slot()
{
    static OpenDialogSlot slot;
    return slot;
}

class SlotClaim {
public:
    SlotClaim()
    {
        auto& slot = Slot();
        std::lock_guard lock(slot.mutex);
        if (slot.taken)
            throw foundation::InvalidOperationException("Only a single ContentDialog can be open at any time.");
        slot.taken = true;
    }
    SlotClaim(SlotClaim const&) = delete;
    SlotClaim& operator=(SlotClaim const&) = delete;
    ~SlotClaim()
    {
        auto& slot = Slot();
        std::lock_guard lock(slot.mutex);
        slot.taken = false;
    }
};

std::string TextOf(IInspectable const& value)
{
    return foundation::TryUnbox<std::string>(value).value_or(std::string());
}

} // namespace

IInspectable ContentDialog::Title() const
{
    std::lock_guard lock(_mutex);
    return _title;
}

void ContentDialog::Title(IInspectable value)
{
    std::lock_guard lock(_mutex);
    _title = std::move(value);
}

IInspectable ContentDialog::Content() const
{
    std::lock_guard lock(_mutex);
    return _content;
}

void ContentDialog::Content(IInspectable value)
{
    std::lock_guard lock(_mutex);
    _content = std::move(value);
}

IInspectable ContentDialog::Tag() const
{
    std::lock_guard lock(_mutex);
    return _tag;
}

void ContentDialog::Tag(IInspectable value)
{
    std::lock_guard lock(_mutex);
    _tag = std::move(value);
}

std::string ContentDialog::PrimaryButtonText() const
{
    std::lock_guard lock(_mutex);
    return _primaryButtonText;
}

void ContentDialog::PrimaryButtonText(std::string value)
{
    std::lock_guard lock(_mutex);
    _primaryButtonText = std::move(value);
}

std::string ContentDialog::SecondaryButtonText() const
{
    std::lock_guard lock(_mutex);
    return _secondaryButtonText;
}

void ContentDialog::SecondaryButtonText(std::string value)
{
    std::lock_guard lock(_mutex);
    _secondaryButtonText = std::move(value);
}

std::string ContentDialog::CloseButtonText() const
{
    std::lock_guard lock(_mutex);
    return _closeButtonText;
}

void ContentDialog::CloseButtonText(std::string value)
{
    std::lock_guard lock(_mutex);
    _closeButtonText = std::move(value);
}

ContentDialogButton ContentDialog::DefaultButton() const
{
    std::lock_guard lock(_mutex);
    return _defaultButton;
}

void ContentDialog::DefaultButton(ContentDialogButton value)
{
    std::lock_guard lock(_mutex);
    _defaultButton = value;
}

ElementTheme ContentDialog::RequestedTheme() const
{
    std::lock_guard lock(_mutex);
    return _requestedTheme;
}

void ContentDialog::RequestedTheme(ElementTheme value)
{
    std::lock_guard lock(_mutex);
    _requestedTheme = value;
}

std::uint64_t ContentDialog::ShowingId() const
{
    std::lock_guard lock(_mutex);
    return _showingId;
}

IAsyncOperation<ContentDialogResult> ContentDialog::ShowAsync()
{
    // The showing holds the dialog, so it outlives its page while open.
    auto self = std::static_pointer_cast<ContentDialog>(weak_from_this().lock());
    if (!self)
        throw foundation::InvalidOperationException("A ContentDialog must be held by a shared_ptr to be shown.");
    host::ContentDialogRequest request;
    {
        std::lock_guard lock(_mutex);
        request.Title = TextOf(_title);
        request.Content = TextOf(_content);
        request.PrimaryButtonText = _primaryButtonText;
        request.SecondaryButtonText = _secondaryButtonText;
        request.CloseButtonText = _closeButtonText;
        request.DefaultButton = _defaultButton;
    }
    request.Dialog = self;
    return ShowOnHostAsync(std::move(self), std::move(request));
}

IAsyncOperation<ContentDialogResult> ContentDialog::ShowOnHostAsync(
    std::shared_ptr<ContentDialog> self, host::ContentDialogRequest request)
{
    // A refusal is the operation's failure, not an exception of the call.
    SlotClaim const claim;
    request.Id = host::Host::NewDialogId();
    ShowingMark const mark(self, request.Id);
    ContentDialogResult const result = co_await host::Host::Current().ShowContentDialogAsync(std::move(request));
    co_return result;
}

// Hide finds the host's showing through the id for as long as the showing
// lasts, however it ends.
ContentDialog::ShowingMark::ShowingMark(std::shared_ptr<ContentDialog> dialog, std::uint64_t id)
    : _dialog(std::move(dialog))
{
    std::lock_guard lock(_dialog->_mutex);
    _dialog->_showingId = id;
}

ContentDialog::ShowingMark::~ShowingMark()
{
    std::lock_guard lock(_dialog->_mutex);
    _dialog->_showingId = 0;
}

void ContentDialog::Hide()
{
    auto const id = ShowingId();
    if (id != 0)
        host::Host::Current().HideContentDialog(id);
}

} // namespace platform::xaml::controls
