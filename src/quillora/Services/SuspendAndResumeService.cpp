/*
 * Carries a page and its state across a termination. On saving, the subscribers fill in a fresh
 * record, which is then written as JSON to the local folder; on a launch after a termination the
 * record is read back and handed to NavigationService as page type and parameter. The
 * subscriptions are an immutable list behind an atomic pointer: changes publish a new list, and a
 * save works on the one it loaded. Restoring needs a frame to navigate in by the time the record
 * has been read.
 */
#include "SuspendAndResumeService.h"

#include "NavigationService.h"

#include "../Helpers/SettingsStorageExtensions.h"

#include <platform/foundation/Exceptions.h>
#include <platform/storage/ApplicationData.h>
#include <platform/xaml/controls/Page.h>

#include <cstdio>
#include <string>

namespace Quillora::Services {

namespace foundation = platform::foundation;
using Helpers::SettingsStorageExtensions;
using platform::appmodel::activation::ApplicationExecutionState;
using platform::appmodel::activation::LaunchActivatedEventArgs;
using platform::storage::ApplicationData;

namespace {

std::int64_t NextToken()
{
    // Relaxed order is enough, since tokens only have to differ and publish no other data.
    // Counting starts at 1, so 0 is not handed out.
    static std::atomic<std::int64_t> next { 1 };
    return next.fetch_add(1, std::memory_order_relaxed);
}

// A record that cannot be read must not keep the program from starting: it
// is left in place for inspection, and said once, here.
void ReportUnreadableRecord(std::string const& path, char const* reason)
{
    std::fprintf(stderr, "quillora: the suspension record %s could not be read (%s); nothing was restored\n",
        path.c_str(), reason);
}

} // namespace

foundation::EventToken SuspendAndResumeService::OnBackgroundEntering(
    std::shared_ptr<foundation::Object const> const& subscriber, OnBackgroundEnteringHandler handler)
{
    // Only the address of the type object is kept, which is why the subscriber itself need not
    // stay alive for its type to be recorded.
    return Add(subscriber ? &subscriber->GetType() : nullptr, std::move(handler));
}

foundation::EventToken SuspendAndResumeService::OnBackgroundEntering(OnBackgroundEnteringHandler handler)
{
    return Add(nullptr, std::move(handler));
}

foundation::EventToken SuspendAndResumeService::Add(foundation::Type const* target, OnBackgroundEnteringHandler handler)
{
    foundation::EventToken const token { NextToken() };
    // Shared, so that copying the list copies a pointer for each entry and not the function object
    // with its captures.
    auto const shared = std::make_shared<OnBackgroundEnteringHandler const>(std::move(handler));
    auto current = _onBackgroundEntering.load();
    for (;;) {
        // Built anew on each pass: a failed exchange loads the list another thread has published
        // into current, and the new entry must be added to that one or the other thread's change
        // would be lost.
        auto next = std::make_shared<Subscriptions>(current ? *current : Subscriptions {});
        next->push_back({ token, target, shared });
        if (_onBackgroundEntering.compare_exchange_weak(current, std::shared_ptr<Subscriptions const>(std::move(next))))
            return token;
    }
}

void SuspendAndResumeService::OnBackgroundEntering(foundation::EventToken token)
{
    auto current = _onBackgroundEntering.load();
    for (;;) {
        if (!current)
            return;
        auto next = std::make_shared<Subscriptions>();
        for (auto const& subscription : *current) {
            if (subscription.Token != token)
                next->push_back(subscription);
        }
        // An equal size means that the token was not found, for instance because it was removed
        // before; the published list then stays as it is.
        if (next->size() == current->size())
            return;
        if (_onBackgroundEntering.compare_exchange_weak(current, std::shared_ptr<Subscriptions const>(std::move(next))))
            return;
    }
}

foundation::IAsyncAction SuspendAndResumeService::SaveStateAsync()
{
    // Keeps the service alive while the coroutine is suspended, and serves as the sender for the
    // handlers.
    auto const self = SharedFrom(this);
    auto suspensionState = std::make_shared<Services::SuspensionState>();
    suspensionState->SuspensionDate(foundation::DateTime::Now());

    // Loaded once, so the Target and the handlers called come from the same list. A subscription
    // added or removed by a handler during the raise takes effect at the next save.
    auto const subscriptions = _onBackgroundEntering.load();
    bool const subscribed = subscriptions && !subscriptions->empty();
    // If page A subscribes and then page B, the Target is B; once B has unsubscribed it is A
    // again. A last entry without an object gives null, even when earlier entries have a type.
    foundation::Type const* const target = subscribed ? subscriptions->back().Target : nullptr;
    auto onBackgroundEnteringArgs = std::make_shared<OnBackgroundEnteringEventArgs>(std::move(suspensionState), target);

    // Synchronous, before the conversion: what a handler sets is written.
    if (subscribed) {
        // Handlers run in order of subscription on the same record, so a later one can overwrite
        // the Data of an earlier one. An exception from a handler leaves the loop before anything
        // is written, and the previous record stays.
        for (auto const& subscription : *subscriptions)
            (*subscription.Handler)(self, onBackgroundEnteringArgs);
    }

    auto const localFolder = ApplicationData::Current()->LocalFolder();
    foundation::IAsyncAction save
        = SettingsStorageExtensions::SaveAsync(localFolder, std::string(StateFilename), std::move(onBackgroundEnteringArgs));
    co_await save;
}

bool SuspendAndResumeService::CanHandleInternal(std::shared_ptr<LaunchActivatedEventArgs> const& args)
{
    return args->PreviousExecutionState() == ApplicationExecutionState::Terminated;
}

foundation::IAsyncAction SuspendAndResumeService::HandleInternalAsync(std::shared_ptr<LaunchActivatedEventArgs> args)
{
    (void)args;
    auto const self = SharedFrom(this);
    foundation::IAsyncAction restore = RestoreStateAsync();
    co_await restore;
}

foundation::IAsyncAction SuspendAndResumeService::RestoreStateAsync()
{
    auto const self = SharedFrom(this);
    auto const localFolder = ApplicationData::Current()->LocalFolder();
    // Used only for the message below; the read is given the folder and the bare name.
    std::string const path = localFolder->Path() + "/" + StateFilename + ".json";

    std::shared_ptr<OnBackgroundEnteringEventArgs> saveState;
    // Only the record's own faults count as "no record": text that is not
    // JSON of its form, and bytes that are not text. Other I/O failures (the
    // folder cannot be read) still end the activation.
    bool unreadable = false;
    // Holds a copy of the text, because the exception object is gone once its catch block ends.
    std::string reason;
    try {
        foundation::IAsyncOperation<std::shared_ptr<OnBackgroundEnteringEventArgs>> read
            = SettingsStorageExtensions::ReadAsync<std::shared_ptr<OnBackgroundEnteringEventArgs>>(
                localFolder, std::string(StateFilename));
        saveState = co_await read;
    } catch (Helpers::JsonValue::exception const& error) {
        unreadable = true;
        reason = error.what();
    } catch (foundation::InvalidDataException const& error) {
        unreadable = true;
        reason = error.what();
    }
    if (unreadable) {
        ReportUnreadableRecord(path, reason.c_str());
        co_return;
    }

    // The type comes from a file, so it is checked to be a page before the frame is asked to show
    // it.
    if (saveState && saveState->Target()
        && saveState->Target()->IsOrDerivesFrom(platform::xaml::controls::Page::StaticType())) {
        // The page receives the whole SuspensionState, date included, as its navigation parameter.
        // Without a frame Navigate throws, and that failure becomes the failure of this operation.
        NavigationService::Navigate(foundation::TypeName { saveState->Target() }, saveState->SuspensionState());
    }
}

} // namespace Quillora::Services
