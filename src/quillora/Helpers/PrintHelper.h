#pragma once

#include <platform/foundation/Event.h>
#include <platform/foundation/Object.h>
#include <platform/printing/PrintManager.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/printing/PrintDocument.h>

#include <memory>

namespace Quillora::Helpers {

// Connects a page to printing: a print document, the view's print requests
// (each makes a task titled with the product name that prints that
// document), and the first page offered for printing. A base for helpers that
// supply their own pages; instances live in shared_ptr, since the view's
// print manager and the document call back into them (weakly). User-interface
// thread of the view it registers with.
class PrintHelper : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Helpers.PrintHelper", platform::foundation::Object)

    PrintHelper() = default;

    // A new document each time, and the current view's print requests.
    virtual void RegisterForPrinting();
    // Stops answering the view's print requests (again, if already stopped);
    // the document and its pagination stay. Before any registration: nothing.
    virtual void UnregisterForPrinting();
    // Keeps the first page given; later ones change nothing.
    virtual void PreparePrintContent(std::shared_ptr<platform::xaml::controls::Page> page);

protected:
    std::shared_ptr<platform::xaml::printing::PrintDocument> printDocument;
    std::shared_ptr<platform::printing::IPrintDocumentSource> printDocumentSource;
    std::shared_ptr<platform::xaml::FrameworkElement> firstPage;

private:
    void Paginate(platform::foundation::IInspectable const& sender,
        std::shared_ptr<platform::xaml::printing::PaginateEventArgs> const& e);
    void PrintTaskRequested(std::shared_ptr<platform::printing::PrintManager> const& sender,
        std::shared_ptr<platform::printing::PrintTaskRequestedEventArgs> const& e);

    platform::foundation::EventToken _printTaskRequestedToken;
};

} // namespace Quillora::Helpers
