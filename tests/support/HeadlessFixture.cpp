/*
 * Sets up a test's folder, dispatcher and application data, and on the way out finishes queued
 * work before it looks for errors.
 */
#include "HeadlessFixture.h"

#include <platform/foundation/Dispatcher.h>

#include <cstdlib>
#include <random>

namespace testsupport {

TemporaryFolder::TemporaryFolder()
{
    auto const base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (;;) {
        auto candidate = base / ("quillora-test-" + std::to_string(random()));
        // False means the name is taken, so another number is tried; other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            _path = candidate;
            break;
        }
    }
}

TemporaryFolder::~TemporaryFolder()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

HeadlessTest::HeadlessTest()
    : dispatcher(std::make_shared<platform::foundation::HeadlessDispatcher>())
    , _scope(dispatcher)
{
    platform::storage::ApplicationData::SetRootForTesting((dataRoot.Path() / "appdata").string());
}

HeadlessTest::~HeadlessTest()
{
    dispatcher->RunUntilIdle();
    for (auto const& error : dispatcher->TakeUnhandledExceptions())
        ADD_FAILURE() << "unhandled exception: " << platform::foundation::DescribeException(error);
    platform::storage::ApplicationData::SetRootForTesting({});
}

} // namespace testsupport
