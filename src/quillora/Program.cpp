/*
 * Hands the platform a callback that makes App and blocks no further work of its own, so App
 * exists only once the platform asks.
 */
#include "Program.h"

#include "App.h"

#include <platform/xaml/Application.h>

#include <memory>

namespace Quillora {

void Program::Main(std::vector<std::string> args)
{
    (void)args;
    platform::xaml::Application::Start(
        [](std::shared_ptr<platform::xaml::ApplicationInitializationCallbackParams>) -> std::shared_ptr<platform::xaml::Application> {
            return std::make_shared<App>();
        });
}

} // namespace Quillora
