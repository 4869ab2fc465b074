/*
 * Builds the settings dialog in two stages and joins its markup to compiled bindings. Create
 * constructs the object, which takes the view model and the theme, and then loads the markup,
 * because loading needs shared ownership that a constructor does not yet have. GetBindingConnector
 * makes the bindings for the root element and leaves them in the dialog. CloseDialogCommand gives
 * a lazily made command that ends in Hide.
 */
#include "SettingsDialog.h"

#include "WindowTheme.h"

#include "SettingsDialog.Bindings.h"

#include "../Helpers/RelayCommand.h"
#include "../Helpers/Singleton.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/Uri.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/primitives/ComponentResourceLocation.h>

namespace Quillora::Views {

using platform::foundation::IInspectable;
namespace controls = platform::xaml::controls;

// Defined only in this source file, so code that sees just the header cannot make a Token, though
// make_shared can still use the public constructor.
struct SettingsDialog::Token { };

std::shared_ptr<SettingsDialog> SettingsDialog::Create()
{
    auto dialog = std::make_shared<SettingsDialog>(Token {});
    dialog->InitializeComponent();
    return dialog;
}

// The view model is taken before the platform dialog's own state is touched.
SettingsDialog::SettingsDialog(Token const&)
    : _viewModel(Helpers::Singleton<ViewModels::SettingsViewModel>::Instance())
{
    RequestedTheme(WindowContentTheme());
}

std::shared_ptr<platform::xaml::input::ICommand> SettingsDialog::CloseDialogCommand()
{
    // Weak: the dialog holds the command (and so do its buttons).
    if (!_closeDialogCommand) {
        _closeDialogCommand = std::make_shared<Helpers::RelayCommand>([weak = WeakFrom(this)] {
            // The lock keeps the dialog alive during the call; a command that outlives its dialog
            // does nothing.
            if (auto const dialog = weak.lock())
                dialog->CloseDialog();
        });
    }
    return _closeDialogCommand;
}

void SettingsDialog::CloseDialog()
{
    Hide();
}

void SettingsDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so a call made while the markup is loading stops at the guard.
    _contentLoaded = true;
    platform::xaml::Application::LoadComponent(SharedFrom(this),
        platform::foundation::Uri("ms-appx:///Views/SettingsDialog.xaml"),
        controls::primitives::ComponentResourceLocation::Application);
}

void SettingsDialog::Connect(std::int32_t, IInspectable)
{
    _contentLoaded = true;
}

std::shared_ptr<platform::xaml::markup::IComponentConnector> SettingsDialog::GetBindingConnector(
    std::int32_t connectionId, IInspectable target)
{
    if (connectionId != 1)
        return nullptr;
    // A null target and one of another type both give null here, so both end in the exception.
    auto const element = std::dynamic_pointer_cast<controls::ContentDialog>(target);
    if (!element)
        throw platform::foundation::InvalidCastException(
            "The root of the settings dialog's markup must be a ContentDialog.");
    auto const bindings = SettingsDialog_obj1_Bindings::Create();
    // Both roots are set before the Loading handler is attached, so the handler runs on bindings
    // that already have them.
    bindings->SetDataRoot(SharedFrom(this));
    bindings->SetConverterLookupRoot(SharedFrom(this));
    Bindings = bindings;
    // Weak: the dialog holds the bindings.
    element->Loading([weak = std::weak_ptr<SettingsDialog_obj1_Bindings>(bindings)](
                         std::shared_ptr<platform::xaml::FrameworkElement> const& src, IInspectable const& data) {
        if (auto const alive = weak.lock())
            alive->Loading(src, data);
    });
    return bindings;
}

} // namespace Quillora::Views
