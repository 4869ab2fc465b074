/*
 * Stores the toast's document and refuses a null one, so every constructed toast has content to
 * read.
 */
#include "ToastNotification.h"

#include "../foundation/Exceptions.h"

namespace platform::notifications {

ToastNotification::ToastNotification(std::shared_ptr<xml::XmlDocument> content)
    : _content(std::move(content))
{
    if (!_content)
        throw foundation::ArgumentNullException("content");
}

} // namespace platform::notifications
