#pragma once

#include "activation/ApplicationExecutionState.h"

#include <atomic>
#include <mutex>
#include <string>

namespace platform::appmodel {

// Where the program stands in its life, kept in "lifecycle.json" in the
// application-data root, so the next run can tell how this one ended: the
// platform's PreviousExecutionState on a system that does not track it.
//
//   the record says            the next run's previous state
//   (no record)                NotRunning   first start
//   "Foreground"               NotRunning   it ended in front: a crash
//   "Background"               Terminated   it went into the background and never came back
//   "ClosedByUser"             ClosedByUser its window was closed
//
// The process marks each change as it happens; every mark replaces the file
// atomically, so a run killed at any moment leaves the last mark whole.
class LifecycleRecord final {
public:
    static constexpr char const* FileName = "lifecycle.json";

    // Reads what the previous run left under ApplicationData::RootPath().
    LifecycleRecord();
    // Reads what the previous run left under `dataRoot`. A record that cannot
    // be read or understood counts as none (NotRunning) and is reported on
    // standard error; it is replaced by the first mark.
    explicit LifecycleRecord(std::string dataRoot);

    // How the previous run ended, as read when this object was made.
    activation::ApplicationExecutionState PreviousExecutionState() const { return _previous; }

    // The previous state to put into the arguments of an activation: that of
    // the previous run for the first activation of this process, Running for
    // every later one (the process is running). Any thread.
    activation::ApplicationExecutionState StateForNextActivation();

    // The marks. Each writes the record before it returns; a failed write is
    // an IOException naming the file, and the record keeps the mark before.
    void MarkStarted();
    void MarkEnteredBackground();
    void MarkLeftBackground();
    void MarkClosedByUser();

    std::string const& FilePath() const { return _filePath; }

private:
    void Write(char const* state);

    std::string const _dataRoot;
    std::string const _filePath;
    activation::ApplicationExecutionState _previous = activation::ApplicationExecutionState::NotRunning;
    std::atomic<bool> _activated { false };
    std::mutex _writeMutex;
};

} // namespace platform::appmodel
