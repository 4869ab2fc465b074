#pragma once

#include <platform/foundation/HeadlessDispatcher.h>
#include <platform/storage/ApplicationData.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// A fresh temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(TemporaryFolder const&) = delete;
    TemporaryFolder& operator=(TemporaryFolder const&) = delete;
    ~TemporaryFolder();

    std::filesystem::path const& Path() const { return _path; }
    std::string operator/(std::string const& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

// A headless dispatcher current on the test thread, and the application data
// redirected to a temporary folder. A test fails if work nobody awaited threw.
class HeadlessTest : public testing::Test {
protected:
    HeadlessTest();
    ~HeadlessTest() override;

    // Runs the operation to its end on the dispatcher and returns its result
    // (or rethrows its failure).
    template<class Operation>
    auto Run(Operation const& operation)
    {
        return dispatcher->Wait(operation);
    }

    std::shared_ptr<platform::foundation::HeadlessDispatcher> dispatcher;
    TemporaryFolder dataRoot;

private:
    platform::foundation::Dispatcher::CurrentScope _scope;
};

} // namespace testsupport
