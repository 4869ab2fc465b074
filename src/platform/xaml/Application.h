#pragma once

#include "ApplicationTheme.h"
#include "ResourceDictionary.h"
#include "UnhandledExceptionEventArgs.h"

#include "controls/primitives/ComponentResourceLocation.h"
#include "markup/IXamlMetadataProvider.h"

#include "../appmodel/EnteredBackgroundEventArgs.h"
#include "../appmodel/activation/FileActivatedEventArgs.h"
#include "../appmodel/activation/IActivatedEventArgs.h"
#include "../appmodel/activation/LaunchActivatedEventArgs.h"
#include "../foundation/Async.h"
#include "../foundation/Dispatcher.h"
#include "../foundation/Event.h"
#include "../foundation/Object.h"
#include "../foundation/Uri.h"

#include <exception>
#include <functional>
#include <memory>

namespace platform::xaml {

class Application;

// What Application::Start hands to its callback; nothing the program reads.
class ApplicationInitializationCallbackParams final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.ApplicationInitializationCallbackParams", foundation::Object)
};

// Makes the program's application object. It returns the object, which the
// platform then owns: a C++ object cannot hand itself over from its
// constructor.
using ApplicationInitializationCallback
    = std::function<std::shared_ptr<Application>(std::shared_ptr<ApplicationInitializationCallbackParams> p)>;

using EnteredBackgroundEventHandler = std::function<void(
    foundation::IInspectable const& sender, std::shared_ptr<appmodel::EnteredBackgroundEventArgs> const& e)>;

// The application object: its resources and theme, the way the platform
// reaches the program's own types, and the last stop of unhandled exceptions.
//
// The program's application class derives from this one and implements
// markup::IXamlMetadataProvider itself; MetadataProvider() then answers with
// the application object. A class that keeps its provider elsewhere overrides
// MetadataProvider() instead.
class Application : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Application", foundation::Object)

    Application();
    ~Application() override;

    // Runs the program: on the calling thread, which must have a dispatcher
    // (the user-interface thread), calls the callback, makes the application
    // it returns current, and then runs the host's message loop
    // (host::Host::RunMessageLoop) until the application ends. A null
    // application is an InvalidOperationException.
    //
    // Headless, the loop returns at once and the application stays current:
    // the caller then activates it (Activate) and pumps the dispatcher, as
    // the operating system and the message loop would.
    static void Start(ApplicationInitializationCallback callback);

    // An activation request of the operating system (a launch, files to
    // open, any other kind): calls OnLaunched for a launch, OnFileActivated
    // for files, OnActivated for the rest, on the dispatcher of the thread the
    // application was made on — at once when called there, else queued to it.
    // An exception that escapes the callback goes to that dispatcher's
    // unhandled-exception path, like any escaping the user-interface thread.
    // Null arguments are an ArgumentNullException.
    void Activate(std::shared_ptr<appmodel::activation::IActivatedEventArgs> args);

    // The program goes into the background. Handlers that take a deferral
    // are waited for before the process may end.
    foundation::EventToken EnteredBackground(EnteredBackgroundEventHandler handler)
    {
        return _enteredBackground.Add(std::move(handler));
    }
    void EnteredBackground(foundation::EventToken token) { _enteredBackground.Remove(token); }
    // For the host (and tests): raises EnteredBackground on the calling
    // thread, the application as sender; completes once every deferral a
    // handler took is complete (at once when none was taken).
    foundation::IAsyncAction RaiseEnteredBackgroundAsync();

    // The application of the process, or null before one is set.
    static std::shared_ptr<Application> Current();
    // Makes the application current (the program's start does, tests set a
    // test application). While an application is current, exceptions that
    // reach foundation::UnhandledErrors go to its UnhandledException event;
    // those no handler marks handled go on to the handler that was installed
    // before (or end the process, as without an application). Setting null
    // restores that handler.
    static void SetCurrent(std::shared_ptr<Application> application);

    // Makes an application current for the scope's lifetime, then restores
    // the one before.
    class CurrentScope {
    public:
        explicit CurrentScope(std::shared_ptr<Application> application);
        CurrentScope(CurrentScope const&) = delete;
        CurrentScope& operator=(CurrentScope const&) = delete;
        ~CurrentScope();

    private:
        std::shared_ptr<Application> _previous;
    };

    // Made with the application, with the platform's theme resources merged
    // in (SystemControlBackgroundAccentBrush, ApplicationPageBackgroundThemeBrush,
    // SystemAccentColor...); markup and the program look resources up here
    // last. A dictionary set in its place has only what it holds. Null is an
    // ArgumentNullException.
    std::shared_ptr<ResourceDictionary> Resources() const { return _resources; }
    void Resources(std::shared_ptr<ResourceDictionary> value);

    // The theme of every element tree that requests none. Applied to
    // FrameworkElement::DefaultTheme while the application is current.
    ApplicationTheme RequestedTheme() const { return _requestedTheme; }
    void RequestedTheme(ApplicationTheme value);

    // The program's type registry: this object when its class implements
    // markup::IXamlMetadataProvider, else null.
    virtual std::shared_ptr<markup::IXamlMetadataProvider> MetadataProvider();

    foundation::EventToken UnhandledException(UnhandledExceptionEventHandler handler)
    {
        return _unhandledException.Add(std::move(handler));
    }
    void UnhandledException(foundation::EventToken token) { _unhandledException.Remove(token); }
    // Raises UnhandledException; returns whether a handler marked it handled.
    bool RaiseUnhandledException(std::exception_ptr error);

    // Loads the markup at the address into the component: the root element's
    // attributes and content go onto the component, the rest becomes its
    // element tree. Only "ms-appx:///" addresses of files inside the package
    // folder (appmodel::Package::InstalledLocationPath()) are read: another
    // scheme, a host, "..", "." or an empty path segment is an
    // ArgumentException; a missing file a FileNotFoundException. Markup that
    // cannot be loaded is a markup::XamlParseException naming the file and
    // the line.
    //
    // Connection: when the component is a markup::IComponentConnector2, its
    // GetBindingConnector(1, component) is asked first; then, once the tree
    // is built, every element that carries x:ConnectionId is handed, in
    // document order, to the component's Connect and then to the binding
    // connector's Connect.
    static void LoadComponent(foundation::IInspectable component, foundation::Uri const& resourceLocator,
        controls::primitives::ComponentResourceLocation componentResourceLocation
        = controls::primitives::ComponentResourceLocation::Application);

protected:
    // The activation callbacks; by default they do nothing. They run on the
    // user-interface thread and return before any work they start is done.
    virtual void OnActivated(std::shared_ptr<appmodel::activation::IActivatedEventArgs> args);
    virtual void OnLaunched(std::shared_ptr<appmodel::activation::LaunchActivatedEventArgs> args);
    virtual void OnFileActivated(std::shared_ptr<appmodel::activation::FileActivatedEventArgs> args);

private:
    void Dispatch(std::shared_ptr<appmodel::activation::IActivatedEventArgs> const& args);

    // The user-interface thread's dispatcher where the application was made.
    std::weak_ptr<foundation::Dispatcher> const _dispatcher;
    std::shared_ptr<ResourceDictionary> _resources;
    ApplicationTheme _requestedTheme = ApplicationTheme::Light;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<UnhandledExceptionEventArgs> const&>
        _unhandledException;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<appmodel::EnteredBackgroundEventArgs> const&>
        _enteredBackground;
};

} // namespace platform::xaml
