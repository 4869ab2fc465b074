/*
 * Turns the state text the last process left in a JSON file into a previous execution state, then
 * overwrites that file as this process moves through its own life. The read happens in the
 * constructor, before any mark can replace the file, so _previous keeps what the last run left.
 * The marks all go through Write, which serialises them with _writeMutex. StateForNextActivation
 * needs only the atomic flag and _previous, so it takes no lock.
 */
#include "LifecycleRecord.h"

#include "../foundation/DateTime.h"
#include "../foundation/Exceptions.h"
#include "../storage/ApplicationData.h"
#include "../storage/FileIO.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace platform::appmodel {

using activation::ApplicationExecutionState;
using Json = nlohmann::ordered_json;

namespace {

// The marks write these texts and FromRecord compares against them. Changing one turns records
// already on disk into an unknown state, which reads as NotRunning.
constexpr char const* Foreground = "Foreground";
constexpr char const* Background = "Background";
constexpr char const* ClosedByUser = "ClosedByUser";

// A record that parses as JSON but is not one this class writes.
class BadShape : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

ApplicationExecutionState FromRecord(Json const& record)
{
    // The order matters: operator[] on a const Json needs an object that holds the key, so both
    // are checked before the value's type.
    if (!record.is_object() || !record.contains("State") || !record["State"].is_string())
        throw BadShape("it holds no \"State\" text");
    auto const& state = record["State"].get_ref<std::string const&>();
    if (state == Foreground)
        return ApplicationExecutionState::NotRunning;
    if (state == Background)
        return ApplicationExecutionState::Terminated;
    if (state == ClosedByUser)
        return ApplicationExecutionState::ClosedByUser;
    throw BadShape("the state \"" + state + "\" is unknown");
}

// The previous run's end, or absent with the reason when the record cannot be used.
ApplicationExecutionState ReadPrevious(std::string const& path)
{
    std::string reason;
    try {
        return FromRecord(Json::parse(storage::fileio::ReadText(path)));
    } catch (foundation::FileNotFoundException const&) {
        // A missing file is the ordinary first start, so it returns without the message the other
        // failures print.
        return ApplicationExecutionState::NotRunning;
    } catch (foundation::IOException const& error) {
        reason = error.what();
    } catch (Json::exception const& error) {
        reason = error.what();
    } catch (BadShape const& error) {
        reason = error.what();
    }
    // Start-up goes on as after a first start; the file stays until the first mark.
    std::fprintf(stderr, "quillora: the lifecycle record %s could not be read (%s); taking it as a first start\n",
        path.c_str(), reason.c_str());
    return ApplicationExecutionState::NotRunning;
}

} // namespace

LifecycleRecord::LifecycleRecord()
    : LifecycleRecord(storage::ApplicationData::RootPath())
{
}

// Members are initialised in the order the class declares them, and each one here is built from
// the one before: root, path, then the state read from that path.
LifecycleRecord::LifecycleRecord(std::string dataRoot)
    : _dataRoot(std::move(dataRoot))
    , _filePath((std::filesystem::path(_dataRoot) / FileName).string())
    , _previous(ReadPrevious(_filePath))
{
}

ApplicationExecutionState LifecycleRecord::StateForNextActivation()
{
    // exchange sets the flag and returns its old value in one step, so of two threads racing here
    // just one gets _previous and the other gets Running.
    return _activated.exchange(true) ? ApplicationExecutionState::Running : _previous;
}

void LifecycleRecord::MarkStarted()
{
    Write(Foreground);
}

void LifecycleRecord::MarkEnteredBackground()
{
    Write(Background);
}

void LifecycleRecord::MarkLeftBackground()
{
    Write(Foreground);
}

void LifecycleRecord::MarkClosedByUser()
{
    Write(ClosedByUser);
}

void LifecycleRecord::Write(char const* state)
{
    // FromRecord reads back State alone; Updated does not affect the result.
    Json const record { { "State", state }, { "Updated", foundation::DateTime::Now().ToIso8601() } };
    auto const text = record.dump() + "\n";
    std::lock_guard lock(_writeMutex);
    // The first mark of a first start may come before the data folders exist.
    std::error_code error;
    // An existing folder also makes create_directories return false, so the error code is tested
    // and not the result.
    std::filesystem::create_directories(_dataRoot, error);
    if (error)
        throw foundation::IOException("Could not create the folder of the lifecycle record", _dataRoot, error.value());
    storage::fileio::WriteAtomically(_filePath, text);
}

} // namespace platform::appmodel
