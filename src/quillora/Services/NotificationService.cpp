/*
 * Turns the outcome of a file operation into a short message and chooses at run time how to show
 * it. The public calls supply fixed texts to one common method, which either starts a coroutine
 * for the status bar or builds a toast from toolkit objects and hands it to the notifier. No state
 * is kept here between calls.
 */
#include "NotificationService.h"

#include <platform/foundation/ApiInformation.h>
#include <platform/notifications/ToastNotificationManager.h>
#include <platform/toolkit/ToastContent.h>
#include <platform/viewmanagement/StatusBar.h>
#include <platform/xml/XmlDocument.h>

#include <chrono>

namespace Quillora::Services {

using platform::foundation::IAsyncAction;
using platform::foundation::metadata::ApiInformation;
using platform::notifications::NotificationMirroring;
using platform::notifications::ToastNotification;
using platform::notifications::ToastNotificationManager;

namespace {

// Looked up by name at run time, so one program can serve devices with and without this type.
constexpr char statusBarTypeName[] = "Windows.UI.ViewManagement.StatusBar";

} // namespace

void NotificationService::ShowNotificationSaveSuccessful()
{
    ShowNotification("Save successful!", "File saved to your device");
}

void NotificationService::ShowNotificationSaveFailed()
{
    ShowNotification("Save failed", "Please try again");
}

void NotificationService::ShowNotificationOpenFailed()
{
    ShowNotification("Open failed", "The file could not be read");
}

void NotificationService::ShowNotification(std::string title, std::string content)
{
    // The content is dropped on this path: a failed save shows "Save failed" without "Please try
    // again".
    if (ApiInformation::IsTypePresent(statusBarTypeName)) {
        platform::foundation::FireAndForget(ShowStatusBarNotification(std::move(title)));
        return;
    }
    auto const toast = CreateToastNotification(std::move(title), std::move(content));
    // With mirroring disabled, the toast is not repeated on the user's other devices.
    toast->NotificationMirroring(NotificationMirroring::Disabled);
    ToastNotificationManager::CreateToastNotifier()->Show(toast);
}

std::shared_ptr<ToastNotification> NotificationService::CreateToastNotification(std::string title, std::string content)
{
    using namespace platform::toolkit;
    auto const titleText = std::make_shared<AdaptiveText>();
    titleText->Text(std::move(title));
    auto const contentText = std::make_shared<AdaptiveText>();
    contentText->Text(std::move(content));
    auto const binding = std::make_shared<ToastBindingGeneric>();
    // The order counts: a generic toast shows its first text as the title and the next one below
    // it.
    binding->Children().push_back(titleText);
    binding->Children().push_back(contentText);
    auto const visual = std::make_shared<ToastVisual>();
    visual->BindingGeneric(binding);
    auto const toastContent = std::make_shared<ToastContent>();
    toastContent->Visual(visual);

    // The notification is made from an XML document, so the toolkit objects are written out as XML
    // text and parsed again.
    auto const document = std::make_shared<platform::xml::XmlDocument>();
    document->LoadXml(toastContent->GetContent());
    return std::make_shared<ToastNotification>(document);
}

// Two messages within three seconds share the one indicator: the second
// replaces the text, and the first one's hide still comes three seconds after
// its own show, cutting the second message short.
IAsyncAction NotificationService::ShowStatusBarNotification(std::string title)
{
    // Tested here as well, so the coroutine ends before it asks for a status bar that the device
    // does not have.
    if (!ApiInformation::IsTypePresent(statusBarTypeName))
        co_return;
    auto const indicator = platform::viewmanagement::StatusBar::GetForCurrentView()->ProgressIndicator();
    // The text is set before the indicator is shown, so it does not come up with an earlier
    // message. The three seconds begin when ShowAsync has finished, not at the call.
    indicator->Text(std::move(title));
    co_await indicator->ShowAsync();
    co_await platform::foundation::Delay(std::chrono::seconds(3));
    co_await indicator->HideAsync();
}

} // namespace Quillora::Services
