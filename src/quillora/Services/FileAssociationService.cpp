/*
 * Answers a file activation by navigating to the editor page with the first activated item.
 */
#include "FileAssociationService.h"

#include "NavigationService.h"

#include "../Views/MainPage.h"

#include <platform/foundation/PropertyValue.h>

namespace Quillora::Services {

namespace foundation = platform::foundation;
using platform::appmodel::activation::FileActivatedEventArgs;

foundation::IAsyncAction FileAssociationService::HandleInternalAsync(std::shared_ptr<FileActivatedEventArgs> args)
{
    auto const& files = args->Files();
    // With no files the parameter is null and the page is still shown; the test keeps front() off
    // an empty list.
    foundation::IInspectable const item = files.empty() ? nullptr : files.front();
    // Always the editor page, whatever the activation service's default page is.
    NavigationService::Navigate(foundation::TypeName { &Views::MainPage::StaticType() }, item);
    // With no await in the body, this is what makes the function a coroutine.
    co_return;
}

} // namespace Quillora::Services
