/*
 * Shows static markup in a dialog that needs no data. Create first constructs the object with its
 * theme and then calls InitializeComponent, because SharedFrom needs an owning pointer. The
 * markup's connection calls find nothing to store or bind here.
 */
#include "WhatsNewDialog.h"

#include "WindowTheme.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/Uri.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/primitives/ComponentResourceLocation.h>

namespace Quillora::Views {

using platform::foundation::IInspectable;

// Incomplete outside this source file, which keeps other code from calling the public constructor.
struct WhatsNewDialog::Token { };

std::shared_ptr<WhatsNewDialog> WhatsNewDialog::Create()
{
    auto dialog = std::make_shared<WhatsNewDialog>(Token {});
    dialog->InitializeComponent();
    return dialog;
}

// The theme is taken before the markup loads, so the markup's own elements
// start in it.
WhatsNewDialog::WhatsNewDialog(Token const&)
{
    RequestedTheme(WindowContentTheme());
}

void WhatsNewDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set ahead of LoadComponent, so a nested call during loading returns at once.
    _contentLoaded = true;
    platform::xaml::Application::LoadComponent(SharedFrom(this),
        platform::foundation::Uri("ms-appx:///Views/WhatsNewDialog.xaml"),
        platform::xaml::controls::primitives::ComponentResourceLocation::Application);
}

void WhatsNewDialog::Connect(std::int32_t, IInspectable)
{
    _contentLoaded = true;
}

std::shared_ptr<platform::xaml::markup::IComponentConnector> WhatsNewDialog::GetBindingConnector(std::int32_t, IInspectable)
{
    return nullptr;
}

} // namespace Quillora::Views
