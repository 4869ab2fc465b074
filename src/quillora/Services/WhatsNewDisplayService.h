#pragma once

#include <platform/foundation/Async.h>

namespace Quillora::Services {

// Shows the what's-new dialog once, at the first interactive activation
// after the program was updated. User-interface thread only.
class WhatsNewDisplayService {
public:
    WhatsNewDisplayService() = delete;

    // Completes when the dialog has closed (whichever button closed it), or at
    // once when there is nothing to show: the program was not updated, or the
    // dialog has been shown in this process already. A failure to make or
    // show the dialog ends the operation with it; the dialog is not tried
    // again in this process.
    static platform::foundation::IAsyncAction ShowIfAppropriateAsync();

private:
    friend struct WhatsNewDisplayServiceTestAccess;

    // False when the process starts; true once the dialog was shown.
    static bool shown;
};

} // namespace Quillora::Services
