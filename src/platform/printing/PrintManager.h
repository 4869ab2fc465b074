#pragma once

#include "../foundation/Event.h"
#include "../foundation/Object.h"
#include "../foundation/PropertyValue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform::printing {

// What the print system prints: a document's pages, as a print document
// (xaml::printing::PrintDocument) offers them.
class IPrintDocumentSource : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Graphics.Printing.IPrintDocumentSource", foundation::Object)

    // The print system wants the pages counted for its preview.
    virtual void RequestPagination() = 0;
};

enum class PrintTaskCompletion { Abandoned = 0, Canceled = 1, Failed = 2, Submitted = 3 };
PLATFORM_ENUM_TYPE(PrintTaskCompletion, "Windows.Graphics.Printing.PrintTaskCompletion")

class PrintTaskCompletedEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Graphics.Printing.PrintTaskCompletedEventArgs", foundation::Object)

    explicit PrintTaskCompletedEventArgs(PrintTaskCompletion completion)
        : _completion(completion)
    {
    }
    PrintTaskCompletion Completion() const { return _completion; }

private:
    PrintTaskCompletion const _completion;
};

// Handed to a print task's source-requested handler, which answers with the
// document to print.
class PrintTaskSourceRequestedArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Graphics.Printing.PrintTaskSourceRequestedArgs", foundation::Object)

    void SetSource(std::shared_ptr<IPrintDocumentSource> source) { _source = std::move(source); }
    std::shared_ptr<IPrintDocumentSource> const& Source() const { return _source; }

private:
    std::shared_ptr<IPrintDocumentSource> _source;
};

class PrintTask;

using PrintTaskSourceRequestedHandler = std::function<void(std::shared_ptr<PrintTaskSourceRequestedArgs> const& args)>;
using PrintTaskCompletedHandler = std::function<void(
    std::shared_ptr<PrintTask> const& sender, std::shared_ptr<PrintTaskCompletedEventArgs> const& args)>;

// One printing, from the person's request until the print system is done
// with it. The print manager holds it meanwhile.
class PrintTask final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Graphics.Printing.PrintTask", foundation::Object)

    struct Token;
    PrintTask(Token const&, std::string title, PrintTaskSourceRequestedHandler sourceRequested);

    std::string const& Title() const { return _title; }
    // The document the task prints; null until its handler set one.
    std::shared_ptr<IPrintDocumentSource> Source() const;

    foundation::EventToken Completed(PrintTaskCompletedHandler handler) { return _completed.Add(std::move(handler)); }
    void Completed(foundation::EventToken token) { _completed.Remove(token); }

    // The print system's side: ask for the source (once the print dialog
    // shows), and end the task with its outcome.
    void RequestSource();
    void Complete(PrintTaskCompletion completion);

private:
    std::string const _title;
    PrintTaskSourceRequestedHandler const _sourceRequested;
    mutable std::mutex _mutex;
    std::shared_ptr<IPrintDocumentSource> _source;
    foundation::Event<std::shared_ptr<PrintTask> const&, std::shared_ptr<PrintTaskCompletedEventArgs> const&> _completed;
};

// The person's request to print from a view: its handler makes the print task.
class PrintTaskRequest final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Graphics.Printing.PrintTaskRequest", foundation::Object)

    // A second task for one request is an InvalidOperationException.
    std::shared_ptr<PrintTask> CreatePrintTask(std::string title, PrintTaskSourceRequestedHandler handler);
    // The task made, or null.
    std::shared_ptr<PrintTask> const& Task() const { return _task; }

private:
    std::shared_ptr<PrintTask> _task;
};

class PrintTaskRequestedEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Graphics.Printing.PrintTaskRequestedEventArgs", foundation::Object)

    std::shared_ptr<PrintTaskRequest> const& Request() const { return _request; }

private:
    std::shared_ptr<PrintTaskRequest> const _request = std::make_shared<PrintTaskRequest>();
};

class PrintManager;
using PrintTaskRequestedHandler = std::function<void(
    std::shared_ptr<PrintManager> const& sender, std::shared_ptr<PrintTaskRequestedEventArgs> const& args)>;

// The printing of one view (one per user-interface dispatcher).
class PrintManager final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Graphics.Printing.PrintManager", foundation::Object)

    // Without a current dispatcher an InvalidOperationException.
    static std::shared_ptr<PrintManager> GetForCurrentView();

    foundation::EventToken PrintTaskRequested(PrintTaskRequestedHandler handler)
    {
        return _printTaskRequested.Add(std::move(handler));
    }
    void PrintTaskRequested(foundation::EventToken token) { _printTaskRequested.Remove(token); }

    // What the print dialog does when the person asks to print from this
    // view: raises PrintTaskRequested; when a handler made a task, asks it for
    // its source and the source for its pages. Returns that task, which the
    // manager holds until it completes; null when nobody made one.
    std::shared_ptr<PrintTask> RequestPrint();

private:
    std::mutex _mutex;
    std::vector<std::shared_ptr<PrintTask>> _running;
    foundation::Event<std::shared_ptr<PrintManager> const&, std::shared_ptr<PrintTaskRequestedEventArgs> const&>
        _printTaskRequested;
};

} // namespace platform::printing
