/*
 * Builds the editor page and joins its markup to the view models, commands and event handlers.
 * Create constructs the page and then loads the markup; elements arrive by numeric id through
 * Connect, and GetBindingConnector supplies the binding object for the page itself. On navigation
 * the view model either loads the activated file or starts without one, while dropped text goes
 * through the view model and comes back to the text box by binding. Commands and control handlers
 * hold the page weakly, whereas txtContent_Drop keeps it alive for as long as it runs.
 */
#include "MainPage.h"

#include "MainPage.Bindings.h"

#include "../Helpers/RelayCommand.h"
#include "../Helpers/Singleton.h"

#include <platform/datatransfer/DataPackageOperation.h>
#include <platform/foundation/ApiInformation.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/foundation/Uri.h>
#include <platform/storage/StorageFile.h>
#include <platform/ui/Colors.h>
#include <platform/viewmanagement/StatusBar.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/Visibility.h>
#include <platform/xaml/controls/primitives/ComponentResourceLocation.h>
#include <platform/xaml/media/SolidColorBrush.h>

namespace Quillora::Views {

using platform::foundation::IAsyncAction;
using platform::foundation::IInspectable;
using platform::xaml::Visibility;
namespace controls = platform::xaml::controls;

// The constructor has to be public for std::make_shared, but this type is complete only here, so
// other source files can name it without being able to make the argument the constructor demands.
struct MainPage::Token { };

std::shared_ptr<MainPage> MainPage::Create()
{
    auto page = std::make_shared<MainPage>(Token {});
    page->InitializeComponent();
    return page;
}

// The view model first: its constructor installs the untitled document and
// sets the window title before the markup exists.
MainPage::MainPage(Token const&)
    : _viewModel(std::make_shared<ViewModels::MainViewModel>())
    , _settingViewModel(Helpers::Singleton<ViewModels::SettingsViewModel>::Instance())
{
}

std::shared_ptr<platform::xaml::input::ICommand> MainPage::FindCommand()
{
    // Weak: the command is held by the page (and its button), so a strong
    // reference would keep the page alive for ever.
    if (!_findCommand) {
        _findCommand = std::make_shared<Helpers::RelayCommand>([weak = WeakFrom(this)] {
            // The lock keeps the page alive for the length of the call; once the page has gone,
            // running the command does nothing.
            if (auto const page = weak.lock())
                page->ShowHideFindBar();
        });
    }
    return _findCommand;
}

std::shared_ptr<platform::xaml::input::ICommand> MainPage::FindBarCloseCommand()
{
    if (!_findBarCloseCommand) {
        _findBarCloseCommand = std::make_shared<Helpers::RelayCommand>([weak = WeakFrom(this)] {
            if (auto const page = weak.lock())
                page->CloseFindBar();
        });
    }
    return _findBarCloseCommand;
}

void MainPage::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load and not after it, so that a nested call during LoadComponent returns at
    // once. A load that throws leaves the flag set, and later calls then return without loading.
    _contentLoaded = true;
    platform::xaml::Application::LoadComponent(SharedFrom(this),
        platform::foundation::Uri("ms-appx:///Views/MainPage.xaml"),
        controls::primitives::ComponentResourceLocation::Application);
}

// The ids are those numbered in the markup, so the two must change together. Id 1 has no case
// because GetBindingConnector serves it, and an unknown id is ignored. Each element pointer stays
// null until its id has been passed in, so code that uses one must run after loading.
void MainPage::Connect(std::int32_t connectionId, IInspectable target)
{
    switch (connectionId) {
    case 2:
        cmbar = detail::As<controls::CommandBar>(target);
        break;
    case 3:
        gridFind = detail::As<controls::Grid>(target);
        break;
    case 4: {
        txtContent = detail::As<controls::TextBox>(target);
        // The page holds the text box and the text box holds these handlers, so a strong capture
        // would close a cycle that nothing breaks.
        auto const weak = WeakFrom(this);
        txtContent->Drop([weak](IInspectable const& sender, std::shared_ptr<platform::xaml::DragEventArgs> const& e) {
            if (auto const page = weak.lock())
                platform::foundation::FireAndForget(page->txtContent_Drop(sender, e));
        });
        txtContent->DragOver(
            [weak](IInspectable const& sender, std::shared_ptr<platform::xaml::DragEventArgs> const& e) {
                if (auto const page = weak.lock())
                    page->txtContent_DragOver(sender, e);
            });
        break;
    }
    case 5:
        gridFindBarReplaceRow = detail::As<controls::RowDefinition>(target);
        break;
    case 6:
        btnFindSettings = detail::As<controls::Button>(target);
        break;
    case 7:
        btnFindPrevious = detail::As<controls::Button>(target);
        break;
    case 8:
        btnFindNext = detail::As<controls::Button>(target);
        break;
    case 9:
        btnFindClose = detail::As<controls::Button>(target);
        break;
    case 10:
        cbtnNewFile = detail::As<controls::AppBarButton>(target);
        break;
    case 11:
        cbtnOpenFile = detail::As<controls::AppBarButton>(target);
        break;
    case 12:
        cbtnSaveFile = detail::As<controls::AppBarButton>(target);
        break;
    case 13:
        cbtnSeperator = detail::As<controls::AppBarSeparator>(target);
        break;
    case 14:
        cbtnFind = detail::As<controls::AppBarButton>(target);
        break;
    case 15:
        cbtnSaveAsFile = detail::As<controls::AppBarButton>(target);
        break;
    case 16:
        cbtnPrint = detail::As<controls::AppBarButton>(target);
        break;
    case 17:
        cbtnFontOptions = detail::As<controls::AppBarButton>(target);
        break;
    case 18:
        cbtnPlayground = detail::As<controls::AppBarButton>(target);
        break;
    case 19:
        cbtnSettings = detail::As<controls::AppBarButton>(target);
        break;
    case 20:
        cbtnAbout = detail::As<controls::AppBarButton>(target);
        break;
    case 21:
        imgAppIcon = detail::As<controls::Image>(target);
        break;
    case 22:
        tblFileName = detail::As<controls::TextBlock>(target);
        break;
    default:
        break;
    }
    // Already true when the load came through InitializeComponent. If Connect is called directly,
    // this makes a later InitializeComponent return without loading.
    _contentLoaded = true;
}

std::shared_ptr<platform::xaml::markup::IComponentConnector> MainPage::GetBindingConnector(
    std::int32_t connectionId, IInspectable target)
{
    if (connectionId != 1)
        return nullptr;
    auto const element = detail::Required(detail::As<controls::Page>(target));
    auto const bindings = MainPage_obj1_Bindings::Create();
    // The root is in place before the Loading handler is attached, so that handler cannot run on
    // bindings that have no page.
    bindings->SetDataRoot(SharedFrom(this));
    // This member is the page's own strong reference: the handler below captures the bindings
    // weakly and would find nothing if no one else kept them.
    Bindings = bindings;
    // Weak: the page holds the bindings.
    element->Loading([weak = std::weak_ptr<MainPage_obj1_Bindings>(bindings)](
                         std::shared_ptr<platform::xaml::FrameworkElement> const& src, IInspectable const& data) {
        if (auto const alive = weak.lock())
            alive->Loading(src, data);
    });
    return bindings;
}

void MainPage::OnNavigatedTo(std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> e)
{
    auto const& parameter = detail::Required(e)->Parameter();
    // The cast gives null for an absent parameter as well as for one of another type, so a
    // navigation carrying a string, for example, takes the else branch.
    if (auto const file = std::dynamic_pointer_cast<platform::storage::StorageFile>(parameter))
        platform::foundation::FireAndForget(_viewModel->InitializeByFileActivation(file));
    else
        _viewModel->Initialize();
    // Starts without waiting for the file, whose loading may still be under way at this point.
    platform::foundation::FireAndForget(SetStatusBar());
}

// Both parameters are taken by value because a coroutine outlives the call that starts it: a
// reference to the event's arguments could dangle after the first suspension.
IAsyncAction MainPage::txtContent_Drop(IInspectable, std::shared_ptr<platform::xaml::DragEventArgs> e)
{
    auto const self = SharedFrom(this); // the page may be dropped while the text is fetched
    auto const drop = _viewModel->DropText(std::move(e));
    (void)co_await drop;
    // The new document's text has reached the text box through its binding
    // by now, so the caret lands after the dropped text.
    auto const text = txtContent->Text();
    // A selection of length zero is just a caret. For the text "abc" this is Select(3, 0), after
    // the last letter; an absent text gives Select(0, 0).
    txtContent->Select(static_cast<std::int32_t>(text ? text->size() : 0), 0);
}

void MainPage::txtContent_DragOver(IInspectable const&, std::shared_ptr<platform::xaml::DragEventArgs> const& e)
{
    // The platform offers a drop only where the target has accepted an operation during the drag,
    // so txtContent_Drop depends on this line.
    e->AcceptedOperation(platform::datatransfer::DataPackageOperation::Copy);
}

void MainPage::ShowHideFindBar()
{
    // The element's own visibility is the only record of whether the bar is open, so this toggle
    // and CloseFindBar cannot fall out of step.
    gridFind->Visibility(gridFind->Visibility() == Visibility::Collapsed ? Visibility::Visible : Visibility::Collapsed);
}

// Unlike the toggle, this leaves a hidden bar hidden, so repeated calls are harmless.
void MainPage::CloseFindBar() { gridFind->Visibility(Visibility::Collapsed); }

IAsyncAction MainPage::SetStatusBar()
{
    // The status bar class exists only on some devices, so its presence is tested by name before
    // GetForCurrentView is reached; elsewhere the action completes here.
    if (!platform::foundation::metadata::ApiInformation::IsTypePresent("Windows.UI.ViewManagement.StatusBar"))
        co_return;
    auto const statusBar = platform::viewmanagement::StatusBar::GetForCurrentView();
    auto const application = detail::Required(platform::xaml::Application::Current());
    // The brush is fetched before the bar is touched, so a failed lookup leaves the bar's colours
    // as they were.
    auto const accent = detail::Required(detail::As<platform::xaml::media::SolidColorBrush>(
        application->Resources()->Lookup(platform::foundation::Box("SystemControlBackgroundAccentBrush"))));
    // The colour shows only with an opacity above zero, hence the 1.0 beside it. Everything is set
    // before ShowAsync so that the bar appears in its final colours.
    statusBar->BackgroundColor(accent->Color());
    statusBar->BackgroundOpacity(1.0);
    statusBar->ForegroundColor(platform::ui::Colors::White());
    auto const show = statusBar->ShowAsync();
    co_await show;
}

} // namespace Quillora::Views
