/*
 * Runs the life of the application object: Start creates it through a callback, makes it current
 * and enters the host's message loop, and Activate brings activations to its thread and on to the
 * matching handler. A process-wide state holds the current application and the error handler it
 * displaced, so exceptions are offered to the application first and then to that earlier handler.
 * The current application also decides the default theme of elements. LoadComponent reads markup,
 * but only from files inside the package folder.
 */
#include "Application.h"

#include "FrameworkElement.h"
#include "media/SolidColorBrush.h"

#include "markup/XamlLoader.h"

#include "../appmodel/Package.h"
#include "../foundation/Dispatcher.h"
#include "../foundation/Exceptions.h"
#include "../host/Host.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace platform::xaml {

using foundation::ArgumentException;
using foundation::IInspectable;

namespace {

// The mutex guards the other three members.
struct CurrentState {
    std::mutex mutex;
    std::shared_ptr<Application> application;
    // The unhandled-error handler that was in place before an application
    // became current; exceptions the application leaves unhandled go there.
    foundation::UnhandledErrors::Handler previousHandler;
    // Needed beside previousHandler, because that may be empty even while the application's
    // handler is installed.
    bool installed = false;
};

CurrentState& TheState()
{
    static CurrentState state;
    return state;
}

ElementTheme ToElementTheme(ApplicationTheme theme)
{
    return theme == ApplicationTheme::Dark ? ElementTheme::Dark : ElementTheme::Light;
}

// The handler is copied under the lock and called outside it, so it may call Application::Current
// without deadlock. If there was none, the error is printed and the process ends; this function
// then does not return.
void ReportToPrevious(std::exception_ptr const& error)
{
    foundation::UnhandledErrors::Handler previous;
    {
        auto& state = TheState();
        std::lock_guard lock(state.mutex);
        previous = state.previousHandler;
    }
    if (previous) {
        previous(error);
        return;
    }
    std::fprintf(stderr, "quillora: unhandled exception: %s\n", foundation::DescribeException(error).c_str());
    std::fflush(stderr);
    std::terminate();
}

void HandleUnhandled(std::exception_ptr error)
{
    // The shared pointer keeps the application alive while its handlers run, even if one of them
    // replaces the current application.
    auto const application = Application::Current();
    if (application && application->RaiseUnhandledException(error))
        return;
    ReportToPrevious(error);
}

// Gives 0 to 15 for a hexadecimal digit of either case, for example 'b' gives 1 + 10 = 11, and -1
// for anything else.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The file inside the package folder that an "ms-appx:///" address names.
std::filesystem::path ResolvePackageFile(foundation::Uri const& uri)
{
    auto const refuse = [&uri](std::string const& why) {
        return ArgumentException("The markup address '" + uri.AbsoluteUri() + "' " + why, "resourceLocator");
    };
    if (uri.SchemeName() != "ms-appx")
        throw refuse("is not an ms-appx:/// address of the package");
    if (!uri.AbsoluteUri().starts_with("ms-appx://") || !uri.Host().empty())
        throw refuse("names a host; only ms-appx:/// addresses of the package are read");
    if (!uri.Query().empty() || !uri.Fragment().empty())
        throw refuse("has a query or fragment");

    // Percent escapes are decoded once, before the path is split, so the segment checks below see
    // the real characters: "%2E%2E" is refused as "..". For "%41" the result is 4 * 16 + 1 = 65,
    // the letter A. A '%' without two hexadecimal digits after it stays as it is.
    std::string path;
    auto const& raw = uri.Path();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() && HexValue(raw[i + 1]) >= 0 && HexValue(raw[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(raw[i + 1]) * 16 + HexValue(raw[i + 2]));
            i += 2;
        } else {
            path += raw[i];
        }
    }
    if (!path.starts_with('/') || path.size() == 1)
        throw refuse("names no file");
    std::filesystem::path relative;
    std::istringstream segments(path.substr(1));
    // A segment cannot contain '/', so none is an absolute path; appending an absolute path would
    // replace what came before it, the root included.
    for (std::string segment; std::getline(segments, segment, '/');) {
        if (segment.empty())
            throw refuse("has an empty path segment");
        if (segment == ".." || segment == ".")
            throw refuse("has a '.' or '..' segment");
        if (segment.find('\\') != std::string::npos || segment.find('\0') != std::string::npos)
            throw refuse("has a character that a package path cannot have");
        relative /= segment;
    }
    // Checked separately because getline yields no empty last segment: "/pages/" gives just
    // "pages" above.
    if (path.ends_with('/'))
        throw refuse("names a folder");

    std::filesystem::path const root = appmodel::Package::InstalledLocationPath();
    auto const file = root / relative;
    // A link inside the package that points out of it is refused as well.
    std::error_code error;
    auto const canonicalRoot = std::filesystem::weakly_canonical(root, error);
    auto const canonicalFile = std::filesystem::weakly_canonical(file, error);
    if (!error) {
        // With the root /app, /app/pages/a.xaml becomes pages/a.xaml and passes, while a link that
        // leads to /data/a.xaml becomes ../data/a.xaml and is refused.
        auto const inside = canonicalFile.lexically_relative(canonicalRoot);
        if (inside.empty() || inside.native().starts_with(".."))
            throw refuse("leaves the package folder");
    }
    return file;
}

// The platform's own theme resources that markup and the program look up by
// key; an application resource of the same key takes precedence.
std::shared_ptr<ResourceDictionary> SystemResources()
{
    // Built afresh on each call, so applications do not share a dictionary or its brushes.
    auto resources = std::make_shared<ResourceDictionary>();
    auto const brush = [&resources](char const* key, ui::Color color) {
        resources->Insert(foundation::Box(key), std::make_shared<media::SolidColorBrush>(color));
    };
    auto const accent = ui::Color::FromArgb(0xFF, 0x00, 0x78, 0xD7);
    resources->Insert(foundation::Box("SystemAccentColor"), foundation::Box(accent));
    brush("SystemControlBackgroundAccentBrush", accent);
    brush("SystemControlForegroundAccentBrush", accent);
    brush("SystemControlHighlightAccentBrush", accent);
    brush("ApplicationPageBackgroundThemeBrush", ui::Color::FromArgb(0xFF, 0xFF, 0xFF, 0xFF));
    brush("SystemControlBackgroundChromeMediumBrush", ui::Color::FromArgb(0xFF, 0xE6, 0xE6, 0xE6));
    brush("SystemControlBackgroundChromeMediumLowBrush", ui::Color::FromArgb(0xFF, 0xF2, 0xF2, 0xF2));
    brush("SystemControlForegroundBaseHighBrush", ui::Color::FromArgb(0xFF, 0x00, 0x00, 0x00));
    // Black with an alpha of 0x99, which is 153 of 255 or 60 percent opaque.
    brush("SystemControlForegroundBaseMediumBrush", ui::Color::FromArgb(0x99, 0x00, 0x00, 0x00));
    return resources;
}

} // namespace

// Remembers the dispatcher of the constructing thread, so the application should be made on the
// thread that is to receive its activations.
Application::Application()
    : _dispatcher(foundation::Dispatcher::Current())
    , _resources(std::make_shared<ResourceDictionary>())
{
    _resources->MergedDictionaries().push_back(SystemResources());
}

Application::~Application() = default;

void Application::Start(ApplicationInitializationCallback callback)
{
    if (!callback)
        throw foundation::ArgumentNullException("callback");
    if (!foundation::Dispatcher::Current())
        throw foundation::InvalidOperationException(
            "Application::Start needs the user-interface thread: there is no dispatcher on this thread.");
    auto application = callback(std::make_shared<ApplicationInitializationCallbackParams>());
    if (!application)
        throw foundation::InvalidOperationException("The application initialization callback made no application.");
    // Made current before the loop starts, so code run by the loop already finds it through
    // Current and its error handler is in place.
    SetCurrent(std::move(application));
    host::Host::Current().RunMessageLoop();
}

void Application::Activate(std::shared_ptr<appmodel::activation::IActivatedEventArgs> args)
{
    if (!args)
        throw foundation::ArgumentNullException("args");
    auto const dispatcher = _dispatcher.lock();
    // Already on the right thread, the activation runs before Activate returns. It also runs
    // directly, on the caller's thread, when there is no living dispatcher to post to.
    if (!dispatcher || dispatcher->HasThreadAccess()) {
        Dispatch(args);
        return;
    }
    // The closure owns both the application and the arguments, so they live until the posted call
    // has run.
    dispatcher->Post(foundation::CoreDispatcherPriority::Normal,
        [self = SharedFrom(this), args = std::move(args)] { self->Dispatch(args); });
}

void Application::Dispatch(std::shared_ptr<appmodel::activation::IActivatedEventArgs> const& args)
{
    using namespace appmodel::activation;
    auto const self = SharedFrom(this); // an activation may replace the current application
    try {
        // Launch and file activations are picked by their dynamic type; any other kind falls
        // through to OnActivated.
        if (auto launch = std::dynamic_pointer_cast<LaunchActivatedEventArgs>(args))
            OnLaunched(std::move(launch));
        else if (auto files = std::dynamic_pointer_cast<FileActivatedEventArgs>(args))
            OnFileActivated(std::move(files));
        else
            OnActivated(args);
    } catch (...) {
        // Exceptions from a handler end here and do not reach the caller of Activate, so direct
        // and posted activations fail the same way. A thread without a dispatcher reports to the
        // process-wide handler.
        if (auto const dispatcher = foundation::Dispatcher::Current())
            dispatcher->ReportUnhandledException(std::current_exception());
        else
            foundation::UnhandledErrors::Report(std::current_exception());
    }
}

void Application::OnActivated(std::shared_ptr<appmodel::activation::IActivatedEventArgs> args)
{
    (void)args;
}

void Application::OnLaunched(std::shared_ptr<appmodel::activation::LaunchActivatedEventArgs> args)
{
    (void)args;
}

void Application::OnFileActivated(std::shared_ptr<appmodel::activation::FileActivatedEventArgs> args)
{
    (void)args;
}

foundation::IAsyncAction Application::RaiseEnteredBackgroundAsync()
{
    auto const self = SharedFrom(this);
    auto const args = std::make_shared<appmodel::EnteredBackgroundEventArgs>();
    // Raised before the wait is requested, so the deferrals that handlers take during the event
    // are counted. The local self keeps the application alive across the await.
    _enteredBackground(self, args);
    foundation::IAsyncAction deferrals = args->WhenDeferralsCompleteAsync();
    co_await deferrals;
}

std::shared_ptr<Application> Application::Current()
{
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.application;
}

void Application::SetCurrent(std::shared_ptr<Application> application)
{
    auto& state = TheState();
    // Declared outside the locked block so that the last reference to the old application is
    // dropped after the mutex is released; a destructor that calls Current would otherwise
    // deadlock.
    std::shared_ptr<Application> previousApplication;
    {
        std::lock_guard lock(state.mutex);
        previousApplication = std::exchange(state.application, application);
        // Installed only on the change from none to some application. Going from one application
        // to another leaves it alone; saving the handler again would store HandleUnhandled as its
        // own predecessor, and an unhandled error would recurse.
        if (application && !state.installed) {
            state.previousHandler = foundation::UnhandledErrors::SetHandler(HandleUnhandled);
            state.installed = true;
        } else if (!application && state.installed) {
            foundation::UnhandledErrors::SetHandler(std::exchange(state.previousHandler, nullptr));
            state.installed = false;
        }
    }
    // The theme follows outside the lock. Clearing the current application returns it to Light,
    // but clearing when there was none leaves it untouched.
    if (application)
        FrameworkElement::DefaultTheme(ToElementTheme(application->RequestedTheme()));
    else if (previousApplication)
        FrameworkElement::DefaultTheme(ElementTheme::Light);
}

// The previous application is saved before the new one is set. Nested scopes must end in reverse
// order, or a destructor puts back the wrong application.
Application::CurrentScope::CurrentScope(std::shared_ptr<Application> application)
    : _previous(Current())
{
    SetCurrent(std::move(application));
}

Application::CurrentScope::~CurrentScope()
{
    SetCurrent(std::move(_previous));
}

void Application::Resources(std::shared_ptr<ResourceDictionary> value)
{
    if (!value)
        throw foundation::ArgumentNullException("value");
    _resources = std::move(value);
}

void Application::RequestedTheme(ApplicationTheme value)
{
    _requestedTheme = value;
    // An application that is not current only stores the theme; SetCurrent applies it later.
    if (Current().get() == this)
        FrameworkElement::DefaultTheme(ToElementTheme(value));
}

std::shared_ptr<markup::IXamlMetadataProvider> Application::MetadataProvider()
{
    // A cast across to an interface that the concrete application class may implement; if it does
    // not, the result is null.
    auto* provider = dynamic_cast<markup::IXamlMetadataProvider*>(this);
    if (!provider)
        return nullptr;
    // Shares ownership with the application object.
    return std::shared_ptr<markup::IXamlMetadataProvider>(SharedFrom(this), provider);
}

bool Application::RaiseUnhandledException(std::exception_ptr error)
{
    // Without handlers the answer is false at once, and HandleUnhandled passes the error on. With
    // handlers, it is passed on unless one of them sets Handled.
    auto const handlers = _unhandledException.Handlers();
    if (!handlers)
        return false;
    auto const args = std::make_shared<UnhandledExceptionEventArgs>(error, foundation::DescribeException(error));
    handlers(SharedFrom(this), args);
    return args->Handled();
}

void Application::LoadComponent(
    IInspectable component, foundation::Uri const& resourceLocator, controls::primitives::ComponentResourceLocation)
{
    if (!component)
        throw foundation::ArgumentNullException("component");
    auto const file = ResolvePackageFile(resourceLocator);
    std::error_code error;
    // Resolving the address does not prove that the file exists, since weakly_canonical accepts
    // missing paths. A folder, or a status that cannot be read, also counts as not found.
    if (!std::filesystem::is_regular_file(file, error))
        throw foundation::FileNotFoundException("The markup file does not exist", file.string());
    // Binary mode hands the bytes to the loader without newline translation.
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw foundation::IOException("The markup file cannot be read", file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad())
        throw foundation::IOException("The markup file cannot be read", file.string());
    markup::XamlLoader::LoadComponent(component, text.str(), file.string());
}

} // namespace platform::xaml
