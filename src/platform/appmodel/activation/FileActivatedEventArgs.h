#pragma once

#include "IActivatedEventArgs.h"

#include "../../storage/StorageItem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::appmodel::activation {

// An activation to open files: from the command line, the file manager, or a
// second start that handed its files to the running program. The items are
// files or folders, in the order given; the list may be empty.
class FileActivatedEventArgs final : public IActivatedEventArgs {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.Activation.FileActivatedEventArgs", IActivatedEventArgs)

    FileActivatedEventArgs(std::vector<std::shared_ptr<storage::IStorageItem>> files,
        ApplicationExecutionState previousExecutionState = ApplicationExecutionState::NotRunning,
        std::string verb = "open")
        : _files(std::move(files))
        , _previousExecutionState(previousExecutionState)
        , _verb(std::move(verb))
    {
    }

    activation::ActivationKind Kind() const override { return ActivationKind::File; }
    ApplicationExecutionState PreviousExecutionState() const override { return _previousExecutionState; }
    std::vector<std::shared_ptr<storage::IStorageItem>> const& Files() const { return _files; }
    std::string const& Verb() const { return _verb; }

private:
    std::vector<std::shared_ptr<storage::IStorageItem>> const _files;
    ApplicationExecutionState const _previousExecutionState;
    std::string const _verb;
};

} // namespace platform::appmodel::activation
