/*
 * Turns a toast's XML document into the request the host shows. Show refuses a null toast,
 * MakeRequest picks a binding and flattens its texts, and the result goes to the current host.
 * Nothing is kept between calls, so each request reflects the document as it is then.
 */
#include "ToastNotifier.h"

#include "../foundation/Exceptions.h"

namespace platform::notifications {

namespace {

// All the character data inside the element, entities already decoded.
std::string TextOf(pugi::xml_node element)
{
    // Recurses in document order, so "Hi <b>all</b>" gives "Hi all"; comments and processing
    // instructions add nothing.
    std::string text;
    for (auto const node : element.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        else if (node.type() == pugi::node_element)
            text += TextOf(node);
    }
    return text;
}

// The generic binding when there is one, else the first binding.
pugi::xml_node BindingOf(pugi::xml_document const& document)
{
    // A missing pugixml node is a null handle whose lookups yield null again, so no level needs
    // its own check.
    auto const visual = document.child("toast").child("visual");
    auto const generic = visual.find_child_by_attribute("binding", "template", "ToastGeneric");
    return generic ? generic : visual.child("binding");
}

} // namespace

host::ToastRequest ToastNotifier::MakeRequest(ToastNotification const& notification)
{
    auto const& document = *notification.Content();
    host::ToastRequest request;
    {
        auto const binding = BindingOf(document.Document());
        auto texts = binding.children("text").begin();
        auto const end = binding.children("text").end();
        // The iterator moves past the first text here, which leaves the second for Content.
        if (texts != end)
            request.Title = TextOf(*texts++);
        if (texts != end)
            request.Content = TextOf(*texts);
    }
    request.Xml = document.GetXml();
    request.MirroringAllowed = notification.NotificationMirroring() == NotificationMirroring::Allowed;
    return request;
}

void ToastNotifier::Show(std::shared_ptr<ToastNotification> notification)
{
    if (!notification)
        throw foundation::ArgumentNullException("notification");
    host::Host::Current().ShowToast(MakeRequest(*notification));
}

std::shared_ptr<ToastNotifier> ToastNotificationManager::CreateToastNotifier()
{
    return std::make_shared<ToastNotifier>();
}

} // namespace platform::notifications
