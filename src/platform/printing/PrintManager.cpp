/*
 * Takes one print from the request to its completion. RequestPrint raises the event, picks up the
 * task a handler made, holds it in _running, then asks it for its source and the source for its
 * pages; Complete later raises the event that drops the task. Handlers run with no _mutex held, so
 * they can call back into the task or manager.
 */
#include "PrintManager.h"

#include "../foundation/Exceptions.h"
#include "../viewmanagement/PerDispatcher.h"

#include <algorithm>

namespace platform::printing {

// Defined only here, so code elsewhere cannot call PrintTask's constructor, which must be public
// for make_shared.
struct PrintTask::Token { };

PrintTask::PrintTask(Token const&, std::string title, PrintTaskSourceRequestedHandler sourceRequested)
    : _title(std::move(title))
    , _sourceRequested(std::move(sourceRequested))
{
}

std::shared_ptr<IPrintDocumentSource> PrintTask::Source() const
{
    std::lock_guard lock(_mutex);
    return _source;
}

void PrintTask::RequestSource()
{
    // The handler runs before the lock because Source() takes the same non-recursive mutex.
    // Without a handler or an answer the source becomes null.
    auto const args = std::make_shared<PrintTaskSourceRequestedArgs>();
    if (_sourceRequested)
        _sourceRequested(args);
    std::lock_guard lock(_mutex);
    _source = args->Source();
}

void PrintTask::Complete(PrintTaskCompletion completion)
{
    _completed(SharedFrom(this), std::make_shared<PrintTaskCompletedEventArgs>(completion));
}

std::shared_ptr<PrintTask> PrintTaskRequest::CreatePrintTask(std::string title, PrintTaskSourceRequestedHandler handler)
{
    if (_task)
        throw foundation::InvalidOperationException("This print request already has its print task.");
    _task = std::make_shared<PrintTask>(PrintTask::Token {}, std::move(title), std::move(handler));
    return _task;
}

std::shared_ptr<PrintManager> PrintManager::GetForCurrentView()
{
    static viewmanagement::detail::PerDispatcher<PrintManager> managers;
    return managers.ForCurrent("print manager", [] { return std::make_shared<PrintManager>(); });
}

std::shared_ptr<PrintTask> PrintManager::RequestPrint()
{
    auto const args = std::make_shared<PrintTaskRequestedEventArgs>();
    _printTaskRequested(SharedFrom(this), args);
    auto task = args->Request()->Task();
    if (!task)
        return nullptr;
    {
        std::lock_guard lock(_mutex);
        _running.push_back(task);
    }
    // Held until done: whoever made the task may keep no reference to it.
    std::weak_ptr<PrintManager> weak = SharedFrom(this);
    // The task stores this handler itself, so a strong capture would keep the task alive through
    // its own event. Registering before RequestSource also catches a completion raised during that
    // call.
    std::weak_ptr<PrintTask> weakTask = task;
    task->Completed([weak, weakTask](auto const&, auto const&) {
        auto const self = weak.lock();
        auto const done = weakTask.lock();
        if (!self || !done)
            return;
        std::lock_guard lock(self->_mutex);
        std::erase(self->_running, done);
    });
    task->RequestSource();
    if (auto const source = task->Source())
        source->RequestPagination();
    return task;
}

} // namespace platform::printing
