#pragma once

#include "ApplicationTheme.h"
#include "ResourceDictionary.h"
#include "UnhandledExceptionEventArgs.h"

#include "controls/primitives/ComponentResourceLocation.h"
#include "markup/IXamlMetadataProvider.h"

#include "../foundation/Event.h"
#include "../foundation/Object.h"
#include "../foundation/Uri.h"

#include <exception>
#include <memory>

namespace platform::xaml {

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

private:
    std::shared_ptr<ResourceDictionary> _resources;
    ApplicationTheme _requestedTheme = ApplicationTheme::Light;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<UnhandledExceptionEventArgs> const&>
        _unhandledException;
};

} // namespace platform::xaml
