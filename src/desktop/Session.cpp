#include "Session.h"

#include "DesktopDispatcher.h"
#include "DesktopWindow.h"

#include <platform/appmodel/LifecycleRecord.h>
#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/foundation/Async.h>
#include <platform/storage/StorageFile.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <quillora/Program.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <iostream>
#include <utility>

namespace desktop {

namespace foundation = platform::foundation;
using namespace platform::appmodel::activation;

namespace {

void Launch(std::string arguments, ApplicationExecutionState previousState)
{
    LaunchActivatedEventArgs::Options options;
    options.Arguments = std::move(arguments);
    options.PreviousExecutionState = previousState;
    if (auto const application = platform::xaml::Application::Current())
        application->Activate(std::make_shared<LaunchActivatedEventArgs>(std::move(options)));
}

// Opens the files as the file manager would; a file that cannot be reached
// after all is named on standard error and the program launches without it.
foundation::IAsyncAction ActivateAsync(LaunchRequest request, ApplicationExecutionState previousState)
{
    std::vector<std::shared_ptr<platform::storage::IStorageItem>> items;
    for (auto const& path : request.Files) {
        std::shared_ptr<platform::storage::StorageFile> file;
        std::string failure;
        try {
            auto operation = platform::storage::StorageFile::GetFileFromPathAsync(path);
            file = co_await operation;
        } catch (std::exception const& error) {
            failure = error.what();
        }
        if (file)
            items.push_back(file);
        else
            std::cerr << "quillora: cannot open " << path << ": " << failure << '\n';
    }
    auto const application = platform::xaml::Application::Current();
    if (!application)
        co_return;
    if (items.empty()) {
        Launch(request.Arguments, previousState);
        co_return;
    }
    application->Activate(std::make_shared<FileActivatedEventArgs>(std::move(items), previousState));
}

// Writes a mark of the lifecycle record; a record that cannot be written is
// reported, and the program goes on without it.
void Mark(std::shared_ptr<platform::appmodel::LifecycleRecord> const& record,
    void (platform::appmodel::LifecycleRecord::*mark)())
{
    if (!record)
        return;
    try {
        (*record.*mark)();
    } catch (std::exception const& error) {
        std::cerr << "quillora: " << error.what() << '\n';
    }
}

// Marks the program started once its window is on the screen (writing the
// record on the way there would delay the window: it syncs the disk), or a
// moment after the start when no window comes; and marks it back in front
// when its minimised window is restored.
class WindowWatcher final : public QObject {
public:
    static constexpr int StartedMarkLimitMilliseconds = 1000;

    WindowWatcher(QWidget* window, std::shared_ptr<platform::appmodel::LifecycleRecord> record)
        : QObject(window)
        , _record(std::move(record))
    {
        window->installEventFilter(this);
        QTimer::singleShot(StartedMarkLimitMilliseconds, this, [this] { MarkStarted(); });
    }

    // The program went into the background before it was marked started:
    // that mark must not come after this one.
    void SkipStartedMark() { _started = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !_started) {
            // After this paint, not in it.
            QTimer::singleShot(0, this, [this] { MarkStarted(); });
        } else if (event->type() == QEvent::WindowStateChange) {
            auto const minimized = static_cast<QWidget*>(watched)->isMinimized();
            if (_minimized && !minimized)
                Mark(_record, &platform::appmodel::LifecycleRecord::MarkLeftBackground);
            _minimized = minimized;
        }
        return false;
    }

private:
    void MarkStarted()
    {
        if (std::exchange(_started, true))
            return;
        Mark(_record, &platform::appmodel::LifecycleRecord::MarkStarted);
    }

    std::shared_ptr<platform::appmodel::LifecycleRecord> const _record;
    bool _minimized = false;
    bool _started = false;
};

} // namespace

Session::Session(DesktopHost::MessageLoop messageLoop)
    : _dispatcher(std::make_shared<DesktopDispatcher>())
    , _dispatcherScope(_dispatcher)
    , _host(std::make_shared<DesktopHost>(messageLoop))
    , _hostScope(_host)
{
    platform::xaml::markup::RegisterPlatformTypes();
}

Session::~Session()
{
    // The application ends here, while the program's own process-wide
    // objects still exist; left to the exit handlers it would outlive some
    // of them.
    platform::xaml::Application::SetCurrent(nullptr);
}

void Session::Start(LaunchRequest request)
{
    // How the last run ended gives the first activation's previous state.
    try {
        _lifecycle = std::make_shared<platform::appmodel::LifecycleRecord>();
    } catch (std::exception const& error) {
        std::cerr << "quillora: " << error.what() << "; the program's lifecycle is not recorded\n";
    }
    QPointer<WindowWatcher> const watcher = new WindowWatcher(&_host->Window(), _lifecycle);
    // Queued before the loop starts, so it runs inside it, with the
    // application that Main makes current.
    _dispatcher->Post(foundation::CoreDispatcherPriority::Normal, [this, watcher, request = std::move(request)] {
        auto const previousState
            = _lifecycle ? _lifecycle->StateForNextActivation() : ApplicationExecutionState::NotRunning;
        foundation::FireAndForget(ActivateAsync(request, previousState));
        std::weak_ptr<platform::appmodel::LifecycleRecord> const record = _lifecycle;
        if (auto const application = platform::xaml::Application::Current()) {
            application->EnteredBackground([record, watcher](auto const&, auto const&) {
                if (watcher)
                    watcher->SkipStartedMark();
                Mark(record.lock(), &platform::appmodel::LifecycleRecord::MarkEnteredBackground);
            });
        }
    });
    Quillora::Program::Main({});
}

void Session::Activate(LaunchRequest request)
{
    auto const previousState = _lifecycle ? _lifecycle->StateForNextActivation() : ApplicationExecutionState::Running;
    foundation::FireAndForget(ActivateAsync(std::move(request), previousState));
}

void Session::MarkClosedByUser()
{
    Mark(_lifecycle, &platform::appmodel::LifecycleRecord::MarkClosedByUser);
}

bool Session::EnterBackground(std::chrono::milliseconds limit)
{
    auto const application = platform::xaml::Application::Current();
    if (!application)
        return true;
    auto operation = application->RaiseEnteredBackgroundAsync();
    auto const deadline = std::chrono::steady_clock::now() + limit;
    while (!operation.IsDone() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return operation.IsDone();
}

} // namespace desktop
