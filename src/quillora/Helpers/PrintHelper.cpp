#include "PrintHelper.h"

namespace Quillora::Helpers {

namespace foundation = platform::foundation;
namespace printing = platform::printing;
using platform::xaml::printing::PaginateEventArgs;
using platform::xaml::printing::PrintDocument;

namespace {

// One handler for the completion of every print task of the process. What a
// finished, failed or cancelled printing should lead to is not decided: the
// outcome is read and nothing more happens.
printing::PrintTaskCompletedHandler const& CompletionHandler()
{
    static printing::PrintTaskCompletedHandler const handler
        = [](std::shared_ptr<printing::PrintTask> const&, std::shared_ptr<printing::PrintTaskCompletedEventArgs> const& args) {
              [[maybe_unused]] auto const completion = args->Completion();
          };
    return handler;
}

} // namespace

void PrintHelper::RegisterForPrinting()
{
    printDocument = std::make_shared<PrintDocument>();
    printDocumentSource = printDocument->DocumentSource();
    std::weak_ptr<PrintHelper> const weak = SharedFrom(this);
    printDocument->Paginate([weak](foundation::IInspectable const& sender, std::shared_ptr<PaginateEventArgs> const& e) {
        if (auto const self = weak.lock())
            self->Paginate(sender, e);
    });
    _printTaskRequestedToken = printing::PrintManager::GetForCurrentView()->PrintTaskRequested(
        [weak](auto const& sender, auto const& e) {
            if (auto const self = weak.lock())
                self->PrintTaskRequested(sender, e);
        });
}

void PrintHelper::UnregisterForPrinting()
{
    if (!printDocument)
        return;
    printing::PrintManager::GetForCurrentView()->PrintTaskRequested(_printTaskRequestedToken);
}

void PrintHelper::PreparePrintContent(std::shared_ptr<platform::xaml::controls::Page> page)
{
    if (!firstPage)
        firstPage = std::move(page);
}

// The document has the one page prepared, or none; the print system is told
// so, so that its preview does not wait for a count that never comes.
void PrintHelper::Paginate(foundation::IInspectable const& sender, std::shared_ptr<PaginateEventArgs> const&)
{
    // The document that asks, which after a new registration is no longer printDocument.
    if (auto const document = std::dynamic_pointer_cast<PrintDocument>(sender))
        document->SetPreviewPageCount(firstPage ? 1 : 0, platform::xaml::printing::PreviewPageCountType::Final);
}

void PrintHelper::PrintTaskRequested(
    std::shared_ptr<printing::PrintManager> const&, std::shared_ptr<printing::PrintTaskRequestedEventArgs> const& e)
{
    // The task is the print system's; the handler only knows it weakly, or
    // the task would hold itself through its own handler.
    auto const self = SharedFrom(this);
    auto const printTask = std::make_shared<std::weak_ptr<printing::PrintTask>>();
    *printTask = e->Request()->CreatePrintTask(
        "Quillora", [self, printTask](std::shared_ptr<printing::PrintTaskSourceRequestedArgs> const& sourceRequested) {
            if (auto const task = printTask->lock())
                task->Completed(CompletionHandler());
            sourceRequested->SetSource(self->printDocumentSource);
        });
}

} // namespace Quillora::Helpers
