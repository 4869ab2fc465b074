#include "ContentDialog.h"

#include "../../foundation/Exceptions.h"
#include "../../foundation/PropertyValue.h"

#include <mutex>

namespace platform::xaml::controls {

using foundation::IAsyncOperation;
using foundation::IInspectable;

namespace {

struct ContentDialogProperties {
    std::shared_ptr<DependencyProperty> Title;
    std::shared_ptr<DependencyProperty> PrimaryButtonText;
    std::shared_ptr<DependencyProperty> SecondaryButtonText;
    std::shared_ptr<DependencyProperty> CloseButtonText;
    std::shared_ptr<DependencyProperty> DefaultButton;
};

ContentDialogProperties const& Properties()
{
    static ContentDialogProperties const properties {
        RegisterProperty<IInspectable, ContentDialog>("Title", nullptr),
        RegisterProperty<std::string, ContentDialog>("PrimaryButtonText", std::string()),
        RegisterProperty<std::string, ContentDialog>("SecondaryButtonText", std::string()),
        RegisterProperty<std::string, ContentDialog>("CloseButtonText", std::string()),
        RegisterProperty<ContentDialogButton, ContentDialog>("DefaultButton", ContentDialogButton::None),
    };
    return properties;
}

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

std::string TextOrEmpty(IInspectable const& value)
{
    return value ? foundation::Unbox<std::string>(value) : std::string();
}

} // namespace

std::shared_ptr<DependencyProperty> const& ContentDialog::TitleProperty() { return Properties().Title; }
std::shared_ptr<DependencyProperty> const& ContentDialog::PrimaryButtonTextProperty() { return Properties().PrimaryButtonText; }
std::shared_ptr<DependencyProperty> const& ContentDialog::SecondaryButtonTextProperty()
{
    return Properties().SecondaryButtonText;
}
std::shared_ptr<DependencyProperty> const& ContentDialog::CloseButtonTextProperty() { return Properties().CloseButtonText; }
std::shared_ptr<DependencyProperty> const& ContentDialog::DefaultButtonProperty() { return Properties().DefaultButton; }

ContentDialog::ContentDialog()
{
    Properties();
}

// The texts may have been set to null through SetValue: shown as empty.
std::string ContentDialog::PrimaryButtonText() const { return TextOrEmpty(GetValue(PrimaryButtonTextProperty())); }
std::string ContentDialog::SecondaryButtonText() const { return TextOrEmpty(GetValue(SecondaryButtonTextProperty())); }
std::string ContentDialog::CloseButtonText() const { return TextOrEmpty(GetValue(CloseButtonTextProperty())); }

IAsyncOperation<ContentDialogResult> ContentDialog::ShowAsync()
{
    // The showing holds the dialog, so it outlives its page while open.
    auto self = std::static_pointer_cast<ContentDialog>(weak_from_this().lock());
    if (!self)
        throw foundation::InvalidOperationException("A ContentDialog must be held by a shared_ptr to be shown.");
    return ShowOnHostAsync(std::move(self));
}

IAsyncOperation<ContentDialogResult> ContentDialog::ShowOnHostAsync(std::shared_ptr<ContentDialog> self)
{
    // A refusal is the operation's failure, not an exception of the call; a
    // refused dialog does not go live.
    SlotClaim const claim;
    auto const id = host::Host::NewDialogId();
    ShowingMark const mark(self, id);
    // Loading first, so what its handlers set (bindings) is what the host shows.
    self->EnterLiveTree();
    host::ContentDialogRequest request;
    request.Id = id;
    request.Title = TextOf(self->Title());
    request.Content = TextOf(self->Content());
    request.PrimaryButtonText = self->PrimaryButtonText();
    request.SecondaryButtonText = self->SecondaryButtonText();
    request.CloseButtonText = self->CloseButtonText();
    request.DefaultButton = self->DefaultButton();
    request.Dialog = self;
    ContentDialogResult const result = co_await host::Host::Current().ShowContentDialogAsync(std::move(request));
    co_return result;
}

// Hide finds the host's showing through the id for as long as the showing
// lasts, however it ends; the dialog's tree leaves the live state with it.
ContentDialog::ShowingMark::ShowingMark(std::shared_ptr<ContentDialog> dialog, std::uint64_t id)
    : _dialog(std::move(dialog))
{
    _dialog->_showingId.store(id);
}

ContentDialog::ShowingMark::~ShowingMark()
{
    _dialog->_showingId.store(0);
    _dialog->LeaveLiveTree();
}

void ContentDialog::Hide()
{
    auto const id = ShowingId();
    if (id != 0)
        host::Host::Current().HideContentDialog(id);
}

} // namespace platform::xaml::controls
