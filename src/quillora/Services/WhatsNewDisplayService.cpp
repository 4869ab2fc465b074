#include "WhatsNewDisplayService.h"

#include "../Views/WhatsNewDialog.h"

#include <platform/toolkit/SystemInformation.h>

namespace Quillora::Services {

bool WhatsNewDisplayService::shown = false;

platform::foundation::IAsyncAction WhatsNewDisplayService::ShowIfAppropriateAsync()
{
    if (!platform::toolkit::SystemInformation::IsAppUpdated() || shown)
        co_return;
    // Set before the dialog is made, so a failure to show it is not retried.
    shown = true;
    auto const dialog = Views::WhatsNewDialog::Create();
    auto const showing = dialog->ShowAsync();
    (void)co_await showing;
}

} // namespace Quillora::Services
