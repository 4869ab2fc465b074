#pragma once

#include "IActivatedEventArgs.h"

#include <string>
#include <utility>

namespace platform::appmodel::activation {

// A launch: the program was started (or started again) without a file.
// Immutable once made; the desktop makes one per launch request.
class LaunchActivatedEventArgs final : public IActivatedEventArgs {
public:
    PLATFORM_OBJECT_TYPE("Windows.ApplicationModel.Activation.LaunchActivatedEventArgs", IActivatedEventArgs)

    struct Options {
        // The launch's argument text; empty (never absent) when there is none.
        std::string Arguments;
        std::string TileId = "App";
        ApplicationExecutionState PreviousExecutionState = ApplicationExecutionState::NotRunning;
        // A start ahead of the user's request, with nothing to show yet.
        bool PrelaunchActivated = false;
    };

    LaunchActivatedEventArgs() = default;
    explicit LaunchActivatedEventArgs(Options options)
        : _options(std::move(options))
    {
    }

    activation::ActivationKind Kind() const override { return ActivationKind::Launch; }
    ApplicationExecutionState PreviousExecutionState() const override { return _options.PreviousExecutionState; }
    std::string const& Arguments() const { return _options.Arguments; }
    std::string const& TileId() const { return _options.TileId; }
    bool PrelaunchActivated() const { return _options.PrelaunchActivated; }

private:
    Options const _options;
};

} // namespace platform::appmodel::activation
