#pragma once

#include "DesktopHost.h"

#include <platform/foundation/Dispatcher.h>
#include <platform/host/Host.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform::appmodel {
class LifecycleRecord;
}

namespace desktop {

class DesktopDispatcher;

// What the command line asks of the program's start.
struct LaunchRequest {
    std::vector<std::string> Files; // existing files to open; the launch opens none when empty
    std::string Arguments;           // the launch's arguments, when no file is opened
};

// One run of the program on the desktop, as main runs it and as the tests run
// it in-process: makes the dispatcher and the host current, registers the
// markup types, starts the program (Quillora::Program::Main) and activates it
// once the event loop runs. With MessageLoop::Run, Start returns when the
// application ends; with LeaveToCaller at once, and the caller pumps Qt's
// events. The QApplication must exist first. GUI thread only.
class Session {
public:
    explicit Session(DesktopHost::MessageLoop messageLoop);
    Session(Session const&) = delete;
    Session& operator=(Session const&) = delete;
    ~Session();

    void Start(LaunchRequest request);

    // A later activation of the running program (another start handed its
    // request over): opens the files, or launches again, in the event loop.
    void Activate(LaunchRequest request);

    // Raises the application's EnteredBackground and pumps events until
    // every deferral is complete or the limit passes; returns whether they
    // completed in time.
    bool EnterBackground(std::chrono::milliseconds limit);

    // The person closed the window (rather than the session ending the
    // program): the next start's previous state is ClosedByUser. Call it
    // after EnterBackground.
    void MarkClosedByUser();

    DesktopHost& Host() const { return *_host; }
    std::shared_ptr<DesktopDispatcher> const& Dispatcher() const { return _dispatcher; }

private:
    std::shared_ptr<DesktopDispatcher> _dispatcher;
    platform::foundation::Dispatcher::CurrentScope _dispatcherScope;
    std::shared_ptr<DesktopHost> _host;
    platform::host::Host::CurrentScope _hostScope;
    // Where the program stands in its life, for the next run's activation
    // (Terminated after a run that ended in the background); made by Start.
    std::shared_ptr<platform::appmodel::LifecycleRecord> _lifecycle;
};

} // namespace desktop
