/*
 * Runs a page whose buttons open a dialog and go back. Create makes the page and loads its markup,
 * and Connect then receives the elements by id, stores them and wires the clicks. The test click
 * starts a coroutine that shows the stored dialog, so Connect must have delivered that dialog
 * first. The back click works on the navigation service's frame and needs nothing from the page.
 */
#include "XamlPlayground.h"

#include "../Services/NavigationService.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/ObjectCast.h>
#include <platform/foundation/Uri.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/controls/primitives/ComponentResourceLocation.h>

namespace Quillora::Views {

using platform::foundation::IInspectable;
namespace controls = platform::xaml::controls;

namespace {

using platform::foundation::As;

} // namespace

struct XamlPlayground::Token { };

std::shared_ptr<XamlPlayground> XamlPlayground::Create()
{
    auto page = std::make_shared<XamlPlayground>(Token {});
    page->InitializeComponent();
    return page;
}

XamlPlayground::XamlPlayground(Token const&) { }

void XamlPlayground::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    platform::xaml::Application::LoadComponent(SharedFrom(this),
        platform::foundation::Uri("ms-appx:///Views/XamlPlayground.xaml"),
        controls::primitives::ComponentResourceLocation::Application);
}

void XamlPlayground::Connect(std::int32_t connectionId, IInspectable target)
{
    // Weak: the page holds its buttons, which hold these handlers.
    auto const weak = WeakFrom(this);
    // Id 3 only stores the dialog, without a handler. An id outside 2 to 4, such as 5, stores
    // nothing and just sets the flag below.
    switch (connectionId) {
    case 2:
        btnNavigateBack = As<controls::Button>(target);
        // A null result is still stored, but there is no button to attach a handler to.
        if (btnNavigateBack) {
            btnNavigateBack->Click(
                [weak](IInspectable const& sender, std::shared_ptr<platform::xaml::RoutedEventArgs> const& e) {
                    if (auto const page = weak.lock())
                        page->btnNavigateBack_Click(sender, e);
                });
        }
        break;
    case 3:
        testDialog = As<controls::ContentDialog>(target);
        break;
    case 4:
        btnTest = As<controls::Button>(target);
        if (btnTest) {
            // A click handler returns nothing, so the coroutine's action is handed to
            // FireAndForget. The lock here covers only the start of the coroutine, which takes its
            // own reference for the rest.
            btnTest->Click([weak](IInspectable const& sender, std::shared_ptr<platform::xaml::RoutedEventArgs> const& e) {
                if (auto const page = weak.lock())
                    platform::foundation::FireAndForget(page->btnTest_Click(sender, e));
            });
        }
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

std::shared_ptr<platform::xaml::markup::IComponentConnector> XamlPlayground::GetBindingConnector(std::int32_t, IInspectable)
{
    return nullptr;
}

void XamlPlayground::OnNavigatedTo(std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> e)
{
    Page::OnNavigatedTo(std::move(e));
}

// The parameters are taken by value because a coroutine copies those into its frame; references
// could dangle once it suspends.
platform::foundation::IAsyncAction XamlPlayground::btnTest_Click(IInspectable, std::shared_ptr<platform::xaml::RoutedEventArgs>)
{
    auto const self = SharedFrom(this); // the page may be left while the dialog is open
    if (!testDialog)
        throw platform::foundation::NullReferenceException();
    auto const showing = testDialog->ShowAsync();
    (void)co_await showing;
}

void XamlPlayground::btnNavigateBack_Click(IInspectable const&, std::shared_ptr<platform::xaml::RoutedEventArgs> const&)
{
    auto const frame = Services::NavigationService::Frame();
    // The frame is tested first because it may be null.
    if (frame && frame->CanGoBack())
        frame->GoBack();
}

} // namespace Quillora::Views
