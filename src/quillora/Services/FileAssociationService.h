#pragma once

#include "../Activation/ActivationHandler.h"

#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/foundation/Async.h>

#include <memory>

namespace Quillora::Services {

// Opens the file of a file activation: shows a new MainPage with the first
// item of the activation as its parameter. Further items are ignored; the
// item goes on as it is (the page opens it only when it is a file). One per
// process, through Singleton.
class FileAssociationService final
    : public Activation::ActivationHandlerOf<platform::appmodel::activation::FileActivatedEventArgs> {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.FileAssociationService",
        Activation::ActivationHandlerOf<platform::appmodel::activation::FileActivatedEventArgs>)

    FileAssociationService() = default;

protected:
    // The outcome of the navigation is not examined; a failed navigation
    // fails the operation.
    platform::foundation::IAsyncAction HandleInternalAsync(
        std::shared_ptr<platform::appmodel::activation::FileActivatedEventArgs> args) override;
};

} // namespace Quillora::Services
