#include "Session.h"

#include "DesktopDispatcher.h"

#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/foundation/Async.h>
#include <platform/storage/StorageFile.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <quillora/Program.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <iostream>

namespace desktop {

namespace foundation = platform::foundation;
using namespace platform::appmodel::activation;

namespace {

void Launch(std::string arguments)
{
    LaunchActivatedEventArgs::Options options;
    options.Arguments = std::move(arguments);
    if (auto const application = platform::xaml::Application::Current())
        application->Activate(std::make_shared<LaunchActivatedEventArgs>(std::move(options)));
}

// Opens the files as the file manager would; a file that cannot be reached
// after all is named on standard error and the program launches without it.
foundation::IAsyncAction ActivateAsync(LaunchRequest request)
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
        Launch(request.Arguments);
        co_return;
    }
    application->Activate(std::make_shared<FileActivatedEventArgs>(std::move(items)));
}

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
    // Queued before the loop starts, so it runs inside it, with the
    // application that Main makes current.
    _dispatcher->Post(foundation::CoreDispatcherPriority::Normal,
        [request = std::move(request)] { foundation::FireAndForget(ActivateAsync(request)); });
    Quillora::Program::Main({});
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
