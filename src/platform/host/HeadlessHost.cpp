/*
 * Plays the host from queued answers, with the queues, records and log in one State guarded by its
 * mutex. A picker or dialog call takes the front answer and records the request under the lock,
 * then gives the completion to Later, which posts it or runs it at once. A dialog also enters the
 * open map; a scripted answer, AnswerDialog and HideContentDialog all end it through State::Close,
 * and the first to arrive removes the entry. Operations complete outside the lock, because their
 * continuations may call the host again.
 */
#include "HeadlessHost.h"

#include "../foundation/Exceptions.h"
#include "../viewmanagement/ApplicationView.h"

#include <functional>
#include <utility>

namespace platform::host {

using foundation::AsyncCompletionSource;
using foundation::Dispatcher;
using foundation::IAsyncOperation;
using foundation::InvalidOperationException;

namespace {

char const* ResultName(ContentDialogResult result)
{
    switch (result) {
    case ContentDialogResult::None:
        return "None";
    case ContentDialogResult::Primary:
        return "Primary";
    case ContentDialogResult::Secondary:
        return "Secondary";
    }
    // Reached only by a value outside the three cases above.
    return "?";
}

std::string Quoted(std::string const& text)
{
    return "'" + text + "'";
}

std::string AnswerText(std::optional<std::string> const& answer)
{
    // Used for log lines alone; the records keep the optional itself, so a cancel stays distinct
    // from a path there.
    return answer ? *answer : std::string("cancel");
}

// Runs the work the way a person's answer arrives: after the caller has gone
// on, through the current dispatcher; at once where there is none.
void Later(std::function<void()> work)
{
    // Without a dispatcher the work runs inside this call, so callers must have released the state
    // mutex: State::Answer locks it again, and std::mutex is not recursive.
    if (auto const dispatcher = Dispatcher::Current())
        dispatcher->Post(foundation::CoreDispatcherPriority::Normal, std::move(work));
    else
        work();
}

} // namespace

// The mutex guards all the fields. ViewWindow expects the caller to hold it, while Close and
// Answer take it themselves and must be called without it.
struct HeadlessHost::State {
    struct OpenDialog {
        // An index into dialogs, not a pointer, because push_back may move the records. It stays
        // right since dialogs only grows, and a larger index means a later showing.
        std::size_t record;
        AsyncCompletionSource<ContentDialogResult> source;
    };

    mutable std::mutex mutex;
    std::deque<std::optional<std::string>> pickerAnswers; // absent: cancel
    std::deque<std::optional<ContentDialogResult>> dialogAnswers; // absent: leave open
    bool hasStatusBar = false;

    std::vector<SavePickerRecord> savePickers;
    std::vector<OpenPickerRecord> openPickers;
    std::vector<ContentDialogRecord> dialogs;
    // Keyed by the request's id. An entry exists just as long as its record has no Result; both
    // change under the same lock.
    std::map<std::uint64_t, OpenDialog> open;
    std::vector<ToastRequest> toasts;
    std::vector<StatusBarRecord> statusBar;
    std::optional<std::string> statusBarText;
    std::vector<std::string> titles;
    std::size_t windowActivations = 0;
    std::optional<foundation::Size> windowMinSize;
    std::vector<ViewWindowRecord> viewWindows;
    ViewShowAnswer viewShowAnswer = ViewShowAnswer::Shown;
    std::vector<std::string> log;

    // Appends a record for an id not seen before, which keeps the list in order of first mention.
    // The reference may dangle after the next append, so use it at once.
    ViewWindowRecord& ViewWindow(std::int32_t viewId)
    {
        for (auto& record : viewWindows) {
            if (record.ViewId == viewId)
                return record;
        }
        viewWindows.push_back({});
        viewWindows.back().ViewId = viewId;
        return viewWindows.back();
    }

    // Marks the dialog closed and hands back its completion, which the caller
    // completes after releasing the lock (its waiters may call the host
    // again). Nothing when that showing is no longer open.
    std::optional<AsyncCompletionSource<ContentDialogResult>> Close(
        std::uint64_t id, ContentDialogResult result, bool hidden)
    {
        // Lookup, record update and erase share one lock, so when two callers race to close the
        // same showing, one gets the source and the other gets nothing.
        std::lock_guard lock(mutex);
        auto const it = open.find(id);
        if (it == open.end())
            return std::nullopt;
        auto& record = dialogs[it->second.record];
        record.Result = result;
        record.Hidden = hidden;
        log.push_back("dialog " + Quoted(record.Request.Title)
            + (hidden ? std::string(" hidden") : std::string(" closed: ") + ResultName(result)));
        // Moved out first, because the erase destroys the entry.
        auto source = std::move(it->second.source);
        open.erase(it);
        return source;
    }

    void Answer(std::uint64_t id, ContentDialogResult result, bool hidden)
    {
        // Close has released the mutex by the time SetResult runs. An id that is no longer open is
        // ignored, which is how a posted answer gives way to an earlier hide.
        if (auto const source = Close(id, result, hidden))
            source->SetResult(result);
    }
};

HeadlessHost::HeadlessHost()
    : _state(std::make_shared<State>())
{
}

void HeadlessHost::EnqueuePickedFile(std::string path)
{
    std::lock_guard lock(_state->mutex);
    _state->pickerAnswers.emplace_back(std::move(path));
}

void HeadlessHost::EnqueuePickerCancel()
{
    std::lock_guard lock(_state->mutex);
    // An empty optional is still an entry and takes its turn; it differs from an empty queue,
    // which makes the picker call throw.
    _state->pickerAnswers.emplace_back(std::nullopt);
}

void HeadlessHost::EnqueueDialogResult(ContentDialogResult result)
{
    std::lock_guard lock(_state->mutex);
    _state->dialogAnswers.emplace_back(result);
}

void HeadlessHost::EnqueueDialogLeftOpen()
{
    std::lock_guard lock(_state->mutex);
    // Uses up one turn: the dialog that takes this entry is recorded and opened, but no answer is
    // scheduled for it.
    _state->dialogAnswers.emplace_back(std::nullopt);
}

void HeadlessHost::SetHasStatusBar(bool hasStatusBar)
{
    std::lock_guard lock(_state->mutex);
    _state->hasStatusBar = hasStatusBar;
}

// Callers may choose their own ids, so the latest showing is found by record index, not by id.
// With dialog 9 at record 0 and dialog 4 at record 1, dialog 4 is answered.
void HeadlessHost::AnswerDialog(ContentDialogResult result)
{
    // 0 can stand for "none found" because ShowContentDialogAsync replaces an id of 0 before
    // storing the entry.
    std::uint64_t id = 0;
    {
        std::lock_guard lock(_state->mutex);
        std::size_t latest = 0;
        for (auto const& [openId, dialog] : _state->open) {
            if (id == 0 || dialog.record > latest) {
                id = openId;
                latest = dialog.record;
            }
        }
        if (id == 0)
            throw InvalidOperationException(std::string("HeadlessHost: no dialog is open to answer with ") + ResultName(result));
    }
    // The lock scope has to end above, since Answer takes the mutex again through Close.
    _state->Answer(id, result, false);
}

void HeadlessHost::AnswerDialog(std::uint64_t dialogId, ContentDialogResult result)
{
    // Calls Close directly instead of State::Answer, so that an id that is not open can be
    // reported rather than ignored.
    auto const source = _state->Close(dialogId, result, false);
    if (!source)
        throw InvalidOperationException("HeadlessHost: dialog " + std::to_string(dialogId) + " is not open");
    source->SetResult(result);
}

std::size_t HeadlessHost::PendingPickerAnswers() const
{
    std::lock_guard lock(_state->mutex);
    return _state->pickerAnswers.size();
}

std::size_t HeadlessHost::PendingDialogAnswers() const
{
    std::lock_guard lock(_state->mutex);
    return _state->dialogAnswers.size();
}

std::vector<SavePickerRecord> HeadlessHost::SavePickers() const
{
    // The return value is copied while the lock is held, here and in the other record getters, so
    // a caller can walk its copy while the host goes on recording.
    std::lock_guard lock(_state->mutex);
    return _state->savePickers;
}

std::vector<OpenPickerRecord> HeadlessHost::OpenPickers() const
{
    std::lock_guard lock(_state->mutex);
    return _state->openPickers;
}

std::vector<ContentDialogRecord> HeadlessHost::Dialogs() const
{
    std::lock_guard lock(_state->mutex);
    return _state->dialogs;
}

std::vector<ContentDialogRecord> HeadlessHost::OpenDialogs() const
{
    std::lock_guard lock(_state->mutex);
    std::vector<ContentDialogRecord> open;
    // Walks the records rather than the open map, which is sorted by id, so the result keeps the
    // order of showing.
    for (auto const& record : _state->dialogs) {
        if (record.IsOpen())
            open.push_back(record);
    }
    return open;
}

std::vector<ToastRequest> HeadlessHost::Toasts() const
{
    std::lock_guard lock(_state->mutex);
    return _state->toasts;
}

std::vector<StatusBarRecord> HeadlessHost::StatusBar() const
{
    std::lock_guard lock(_state->mutex);
    return _state->statusBar;
}

std::optional<std::string> HeadlessHost::StatusBarText() const
{
    std::lock_guard lock(_state->mutex);
    return _state->statusBarText;
}

std::vector<std::string> HeadlessHost::WindowTitles() const
{
    std::lock_guard lock(_state->mutex);
    return _state->titles;
}

std::optional<std::string> HeadlessHost::WindowTitle() const
{
    std::lock_guard lock(_state->mutex);
    if (_state->titles.empty())
        return std::nullopt;
    // Each SetWindowTitle appends, so the last entry is the present title.
    return _state->titles.back();
}

std::size_t HeadlessHost::WindowActivations() const
{
    std::lock_guard lock(_state->mutex);
    return _state->windowActivations;
}

std::optional<foundation::Size> HeadlessHost::WindowMinSize() const
{
    std::lock_guard lock(_state->mutex);
    return _state->windowMinSize;
}

std::vector<std::string> HeadlessHost::Log() const
{
    std::lock_guard lock(_state->mutex);
    return _state->log;
}

IAsyncOperation<std::optional<std::string>> HeadlessHost::PickSaveFileAsync(FileSavePickerRequest request)
{
    std::optional<std::string> answer;
    {
        std::lock_guard lock(_state->mutex);
        // Thrown straight from the call, not through the operation, and before any state has
        // changed.
        if (_state->pickerAnswers.empty())
            throw InvalidOperationException("HeadlessHost: no scripted answer for the save picker (suggested file name "
                + Quoted(request.SuggestedFileName) + ")");
        answer = std::move(_state->pickerAnswers.front());
        _state->pickerAnswers.pop_front();
        // Logged before the record is made, because the next line moves the request and its file
        // name away.
        _state->log.push_back("save picker " + Quoted(request.SuggestedFileName) + " -> " + AnswerText(answer));
        // The answer is copied into the record, since the completion below still needs it.
        _state->savePickers.push_back({ std::move(request), answer });
    }
    AsyncCompletionSource<std::optional<std::string>> source;
    // The lambda holds its own copy of the source, which completes the operation returned below
    // even after this function has ended.
    Later([source, answer = std::move(answer)] { source.SetResult(answer); });
    return source.Operation();
}

IAsyncOperation<std::optional<std::string>> HeadlessHost::PickSingleFileAsync(FileOpenPickerRequest request)
{
    std::optional<std::string> answer;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->pickerAnswers.empty())
            throw InvalidOperationException("HeadlessHost: no scripted answer for the open picker");
        // Both pickers draw from this queue: with a path queued and then a cancel, a save picker
        // followed by an open picker gets the path first and the cancel second.
        answer = std::move(_state->pickerAnswers.front());
        _state->pickerAnswers.pop_front();
        _state->log.push_back("open picker -> " + AnswerText(answer));
        _state->openPickers.push_back({ std::move(request), answer });
    }
    AsyncCompletionSource<std::optional<std::string>> source;
    Later([source, answer = std::move(answer)] { source.SetResult(answer); });
    return source.Operation();
}

IAsyncOperation<ContentDialogResult> HeadlessHost::ShowContentDialogAsync(ContentDialogRequest request)
{
    if (request.Id == 0)
        request.Id = NewDialogId();
    // Kept apart because the request is moved into its record, while the map and the scheduled
    // answer still need the id.
    auto const id = request.Id;
    AsyncCompletionSource<ContentDialogResult> source;
    std::optional<ContentDialogResult> answer;
    {
        std::lock_guard lock(_state->mutex);
        // Just a showing that is still open blocks its id; once closed, the id can be shown again
        // and gets a new record. Both checks come before the pop, so a refused call uses up no
        // answer.
        if (_state->open.contains(id))
            throw InvalidOperationException("HeadlessHost: the dialog " + Quoted(request.Title) + " is already open");
        if (_state->dialogAnswers.empty())
            throw InvalidOperationException(
                "HeadlessHost: no scripted answer for the content dialog " + Quoted(request.Title));
        answer = _state->dialogAnswers.front();
        _state->dialogAnswers.pop_front();
        _state->log.push_back("dialog " + Quoted(request.Title));
        _state->dialogs.push_back({ std::move(request), std::nullopt, false });
        // The record must be pushed first: after two earlier dialogs the size is now 3 and the
        // index 2. The source stored here is the one Close later hands out for completion.
        _state->open.emplace(id, State::OpenDialog { _state->dialogs.size() - 1, source });
    }
    auto operation = source.Operation();
    // A scripted button press comes later; a hide before it wins, as it would on screen.
    if (answer)
        Later([state = _state, id, result = *answer] { state->Answer(id, result, false); });
    // If the answer was empty, nothing has been scheduled and the operation stays pending until
    // the dialog is answered or hidden.
    return operation;
}

void HeadlessHost::HideContentDialog(std::uint64_t dialogId)
{
    // Completes an open dialog inside this call; an unknown or already closed id does nothing.
    _state->Answer(dialogId, ContentDialogResult::None, true);
}

void HeadlessHost::ShowToast(ToastRequest toast)
{
    std::lock_guard lock(_state->mutex);
    _state->log.push_back("toast " + Quoted(toast.Title) + " / " + Quoted(toast.Content));
    _state->toasts.push_back(std::move(toast));
}

bool HeadlessHost::HasStatusBar() const
{
    std::lock_guard lock(_state->mutex);
    return _state->hasStatusBar;
}

void HeadlessHost::ShowStatusBarProgress(std::string text)
{
    // The dispatcher is asked before the lock is taken, so none of its code runs under the mutex.
    auto const dispatcher = Dispatcher::Current();
    auto const at = dispatcher ? dispatcher->Now() : Dispatcher::Clock::time_point {};
    std::lock_guard lock(_state->mutex);
    _state->log.push_back("status bar show " + Quoted(text));
    // Copied here because the next line moves the text into the record.
    _state->statusBarText = text;
    _state->statusBar.push_back({ StatusBarAction::Show, std::move(text), at });
}

void HeadlessHost::HideStatusBarProgress()
{
    auto const dispatcher = Dispatcher::Current();
    auto const at = dispatcher ? dispatcher->Now() : Dispatcher::Clock::time_point {};
    std::lock_guard lock(_state->mutex);
    _state->log.push_back("status bar hide");
    // Clears just the present text; earlier Show records stay, and a hide is recorded even when
    // nothing was showing.
    _state->statusBarText.reset();
    _state->statusBar.push_back({ StatusBarAction::Hide, {}, at });
}

void HeadlessHost::SetWindowTitle(std::string title)
{
    std::lock_guard lock(_state->mutex);
    _state->log.push_back("title " + Quoted(title));
    _state->titles.push_back(std::move(title));
}

void HeadlessHost::ActivateWindow(std::shared_ptr<foundation::Object>)
{
    std::lock_guard lock(_state->mutex);
    _state->log.push_back("window activated");
    ++_state->windowActivations;
}

void HeadlessHost::SetWindowMinSize(foundation::Size minSize)
{
    // Trims the six decimals std::to_string writes: 320 goes from "320.000000" to "320." to "320",
    // and 320.5 gives "320.5". The search for the last non-zero character stops at the decimal
    // point at the latest, so the zeros in 300 survive.
    auto const number = [](float value) {
        auto text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
        return text;
    };
    std::lock_guard lock(_state->mutex);
    _state->log.push_back("min size " + number(minSize.Width) + "x" + number(minSize.Height));
    _state->windowMinSize = minSize;
}

void HeadlessHost::SetViewShowAnswer(ViewShowAnswer answer)
{
    std::lock_guard lock(_state->mutex);
    _state->viewShowAnswer = answer;
}

std::shared_ptr<printing::PrintTask> HeadlessHost::RequestPrint()
{
    // Called before locking, so code reached from here can call this host without a deadlock.
    auto task = printing::PrintManager::GetForCurrentView()->RequestPrint();
    std::lock_guard lock(_state->mutex);
    _state->log.push_back(task ? "print " + Quoted(task->Title()) : std::string("print refused"));
    return task;
}

bool HeadlessHost::CloseViewWindow(std::int32_t viewId)
{
    // Also called without the lock, for the same reason as in RequestPrint.
    if (!viewmanagement::ApplicationView::CloseView(viewId))
        return false;
    std::lock_guard lock(_state->mutex);
    // Creates the record if this host had not yet heard of the view, so its closing is listed all
    // the same.
    _state->ViewWindow(viewId).Closed = true;
    _state->log.push_back("view " + std::to_string(viewId) + " closed");
    return true;
}

std::vector<ViewWindowRecord> HeadlessHost::ViewWindows() const
{
    std::lock_guard lock(_state->mutex);
    return _state->viewWindows;
}

void HeadlessHost::ActivateViewWindow(std::int32_t viewId, std::shared_ptr<foundation::Object>)
{
    std::lock_guard lock(_state->mutex);
    ++_state->ViewWindow(viewId).Activations;
    _state->log.push_back("view " + std::to_string(viewId) + " activated");
}

void HeadlessHost::SetViewTitle(std::int32_t viewId, std::string title)
{
    std::lock_guard lock(_state->mutex);
    // The title is logged before the next line moves it.
    _state->log.push_back("view " + std::to_string(viewId) + " title " + Quoted(title));
    _state->ViewWindow(viewId).Title = std::move(title);
}

IAsyncOperation<bool> HeadlessHost::ShowViewAsync(ViewShowRequest request)
{
    ViewShowAnswer answer;
    {
        std::lock_guard lock(_state->mutex);
        // Read at the call, so a later SetViewShowAnswer does not alter a showing already asked
        // for.
        answer = _state->viewShowAnswer;
        auto const view = "view " + std::to_string(request.ViewId);
        if (request.How == ViewShowRequest::Kind::Standalone)
            _state->log.push_back(view + " shown standalone beside " + std::to_string(request.AnchorViewId));
        else
            _state->log.push_back(view + " shown in mode " + std::to_string(static_cast<int>(request.ViewMode)));
        // Recorded whatever the answer will be, so Shows also holds requests that yield false or
        // fail.
        _state->ViewWindow(request.ViewId).Shows.push_back(request);
    }
    AsyncCompletionSource<bool> source;
    // Shown yields true and NotShown false; Fail arrives through the operation, not as a throw
    // from ShowViewAsync.
    Later([source, answer] {
        if (answer == ViewShowAnswer::Fail)
            source.SetException(std::make_exception_ptr(InvalidOperationException("The view could not be shown.")));
        else
            source.SetResult(answer == ViewShowAnswer::Shown);
    });
    return source.Operation();
}

} // namespace platform::host
