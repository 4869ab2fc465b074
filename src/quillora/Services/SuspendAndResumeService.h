#pragma once

#include "../Activation/ActivationHandler.h"
#include "../Helpers/JsonConversions.h"

#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/foundation/Async.h>
#include <platform/foundation/DateTime.h>
#include <platform/foundation/Event.h>
#include <platform/foundation/EventArgs.h>
#include <platform/foundation/Object.h>
#include <platform/foundation/Type.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Quillora::Services {

// What a page wants to see again after a termination, and when it was kept.
class SuspensionState final : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.SuspensionState", platform::foundation::Object)

    // Any JSON value; JSON null unless a subscriber of OnBackgroundEntering sets it.
    Helpers::JsonValue const& Data() const { return _data; }
    void Data(Helpers::JsonValue value) { _data = std::move(value); }
    // Local date and time, with the offset from UTC.
    platform::foundation::DateTime SuspensionDate() const { return _suspensionDate; }
    void SuspensionDate(platform::foundation::DateTime value) { _suspensionDate = value; }

    QUILLORA_JSON_MEMBERS(SuspensionState, Data, SuspensionDate)

private:
    Helpers::JsonValue _data;
    platform::foundation::DateTime _suspensionDate;
};

// The suspension record: the state to keep and the page to show it again on.
// It is written as {"SuspensionState":{...},"Target":<type text or null>};
// reading builds it through the constructor, since Target cannot be set.
class OnBackgroundEnteringEventArgs final : public platform::foundation::EventArgs {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.OnBackgroundEnteringEventArgs", platform::foundation::EventArgs)

    OnBackgroundEnteringEventArgs(std::shared_ptr<Services::SuspensionState> suspensionState,
        platform::foundation::Type const* target)
        : _suspensionState(std::move(suspensionState))
        , _target(target)
    {
    }

    std::shared_ptr<Services::SuspensionState> const& SuspensionState() const { return _suspensionState; }
    void SuspensionState(std::shared_ptr<Services::SuspensionState> value) { _suspensionState = std::move(value); }
    // The page to show again after a termination; null for none.
    platform::foundation::Type const* Target() const { return _target; }

    QUILLORA_JSON_WRITE_MEMBERS(OnBackgroundEnteringEventArgs, SuspensionState, Target)

    // A member that is missing reads as null; any other value of the wrong
    // kind, or a Target naming no known type, is a JSON error.
    static std::shared_ptr<OnBackgroundEnteringEventArgs> FromJson(Helpers::JsonValue const& json)
    {
        return std::make_shared<OnBackgroundEnteringEventArgs>(
            Helpers::ReadJsonMember<std::shared_ptr<Services::SuspensionState>>(json, "SuspensionState"),
            Helpers::ReadJsonMember<platform::foundation::Type const*>(json, "Target"));
    }

private:
    std::shared_ptr<Services::SuspensionState> _suspensionState;
    platform::foundation::Type const* _target;
};

// Writes the suspension record when the program enters the background, and,
// as the activation handler of launches after a termination, shows the
// recorded page again. One per process, through Singleton. User-interface
// thread, except that subscribing to OnBackgroundEntering is safe anywhere.
class SuspendAndResumeService final
    : public Activation::ActivationHandlerOf<platform::appmodel::activation::LaunchActivatedEventArgs> {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Services.SuspendAndResumeService",
        Activation::ActivationHandlerOf<platform::appmodel::activation::LaunchActivatedEventArgs>)

    using OnBackgroundEnteringHandler = std::function<void(
        platform::foundation::IInspectable const& sender, std::shared_ptr<OnBackgroundEnteringEventArgs> const& e)>;

    SuspendAndResumeService() = default;

    // Raised while the record is made, before it is written; a handler may
    // set the state's Data. The exact type of the subscriber of the most
    // recent subscription still in place becomes the record's Target, as the
    // object a handler is called on. The subscriber is not kept alive.
    platform::foundation::EventToken OnBackgroundEntering(
        std::shared_ptr<platform::foundation::Object const> const& subscriber, OnBackgroundEnteringHandler handler);
    // A handler bound to no object: it contributes no Target.
    platform::foundation::EventToken OnBackgroundEntering(OnBackgroundEnteringHandler handler);
    void OnBackgroundEntering(platform::foundation::EventToken token);

    // Makes the record (now as its date, Data null), raises
    // OnBackgroundEntering, then writes "SuspendAndResumeState.json" in the
    // local folder, replacing the one before. A failed write fails the operation.
    platform::foundation::IAsyncAction SaveStateAsync();

protected:
    // True exactly for a launch after the program was terminated.
    bool CanHandleInternal(std::shared_ptr<platform::appmodel::activation::LaunchActivatedEventArgs> const& args) override;
    // RestoreStateAsync; the arguments are not used.
    platform::foundation::IAsyncAction HandleInternalAsync(
        std::shared_ptr<platform::appmodel::activation::LaunchActivatedEventArgs> args) override;

private:
    static constexpr char const* StateFilename = "SuspendAndResumeState";

    struct Subscription {
        platform::foundation::EventToken Token;
        platform::foundation::Type const* Target;
        std::shared_ptr<OnBackgroundEnteringHandler const> Handler;
    };
    using Subscriptions = std::vector<Subscription>;

    platform::foundation::EventToken Add(platform::foundation::Type const* target, OnBackgroundEnteringHandler handler);

    // Reads the record and navigates to its Target with its SuspensionState
    // when the target is a page. No record, no target, or a record that
    // cannot be read as one: nothing is shown. The file is never changed.
    platform::foundation::IAsyncAction RestoreStateAsync();

    // Replaced whole by compare-and-swap; a raise reads it once.
    std::atomic<std::shared_ptr<Subscriptions const>> _onBackgroundEntering;
};

} // namespace Quillora::Services
