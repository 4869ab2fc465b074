/*
 * Builds the about dialog, supplies its close command and ties its markup to the compiled
 * bindings. Create first makes the owned object and then loads the markup through
 * InitializeComponent. When GetBindingConnector is asked for id 1, it makes a binding object
 * rooted at this dialog, keeps it in Bindings and lets the element's Loading event start the first
 * update.
 */
#include "AboutDialog.h"

#include "WindowTheme.h"

#include "AboutDialog.Bindings.h"

#include "../Helpers/RelayCommand.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/Uri.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/primitives/ComponentResourceLocation.h>

namespace Quillora::Views {

using platform::foundation::IInspectable;

// Defined only here: make_shared needs a constructor it can reach, but code elsewhere cannot make
// a Token and so has to use Create.
struct AboutDialog::Token { };

std::shared_ptr<AboutDialog> AboutDialog::Create()
{
    auto dialog = std::make_shared<AboutDialog>(Token {});
    // Cannot move into the constructor: SharedFrom(this) needs the owning shared_ptr, which exists
    // only once make_shared has returned.
    dialog->InitializeComponent();
    return dialog;
}

// The view model first: it has its version text before anything can bind to
// it. The theme is taken before the markup loads, so the markup's own
// elements start in it.
AboutDialog::AboutDialog(Token const&)
    : _viewModel(std::make_shared<ViewModels::AboutViewModel>())
{
    RequestedTheme(WindowContentTheme());
}

std::shared_ptr<platform::xaml::input::ICommand> AboutDialog::CloseDialogCommand()
{
    // Weak: the dialog holds the command (and so do its buttons).
    if (!_closeDialogCommand) {
        // Made on the first call and kept, so later calls return the same command. Once the dialog
        // is gone, running it does nothing.
        _closeDialogCommand = std::make_shared<Helpers::RelayCommand>([weak = WeakFrom(this)] {
            if (auto const dialog = weak.lock())
                dialog->CloseDialog();
        });
    }
    return _closeDialogCommand;
}

void AboutDialog::CloseDialog()
{
    Hide();
}

void AboutDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so a nested call returns at once instead of loading the markup again.
    // If the load throws, the flag stays set and a later call does not retry.
    _contentLoaded = true;
    platform::xaml::Application::LoadComponent(SharedFrom(this), platform::foundation::Uri("ms-appx:///Views/AboutDialog.xaml"),
        platform::xaml::controls::primitives::ComponentResourceLocation::Application);
}

void AboutDialog::Connect(std::int32_t, IInspectable)
{
    // Id and target are ignored here; the bound elements are stored by the binding object's own
    // Connect.
    _contentLoaded = true;
}

std::shared_ptr<platform::xaml::markup::IComponentConnector> AboutDialog::GetBindingConnector(
    std::int32_t connectionId, IInspectable target)
{
    if (connectionId != 1)
        return nullptr;
    auto const element = std::dynamic_pointer_cast<platform::xaml::controls::ContentDialog>(target);
    // A null target fails the cast as well and is reported as 'null'.
    if (!element) {
        throw platform::foundation::InvalidCastException("Unable to cast an object of type '"
            + (target ? target->GetType().FullName() : std::string("null")) + "' to type '"
            + platform::xaml::controls::ContentDialog::StaticType().FullName() + "'.");
    }
    auto const bindings = AboutDialog_obj1_Bindings::Create();
    // The root is set before the object is returned or hooked to Loading, so the first update
    // finds the dialog.
    bindings->SetDataRoot(SharedFrom(this));
    Bindings = bindings;
    // Weak: the dialog holds the bindings.
    element->Loading([weak = std::weak_ptr<AboutDialog_obj1_Bindings>(bindings)](
                         std::shared_ptr<platform::xaml::FrameworkElement> const& src, IInspectable const& data) {
        // A repeated Loading is harmless to the bindings: their initialized flag turns it into a
        // no-op unless tracking was stopped in between.
        if (auto const alive = weak.lock())
            alive->Loading(src, data);
    });
    return bindings;
}

} // namespace Quillora::Views
