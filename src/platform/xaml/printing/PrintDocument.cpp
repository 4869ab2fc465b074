/*
 * Connects a XAML document to the print system through a source object. A pagination request
 * reaches the source, which has the document raise its Paginate event; a handler can answer with
 * SetPreviewPageCount. The document owns the source and the source refers back weakly, so they
 * form no ownership cycle.
 */
#include "PrintDocument.h"

#include "../../foundation/Exceptions.h"

namespace platform::xaml::printing {

// Knows its document weakly: the print system may hold the source longer.
class PrintDocument::Source final : public platform::printing::IPrintDocumentSource {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Printing.PrintDocumentSource", platform::printing::IPrintDocumentSource)

    explicit Source(std::weak_ptr<PrintDocument> document)
        : _document(std::move(document))
    {
    }
    void RequestPagination() override
    {
        // The lock keeps the document alive until its handlers return; once the document is gone,
        // a request does nothing.
        if (auto const document = _document.lock())
            document->RaisePaginate();
    }

private:
    std::weak_ptr<PrintDocument> const _document;
};

PrintDocument::PrintDocument() = default;

std::shared_ptr<platform::printing::IPrintDocumentSource> PrintDocument::DocumentSource()
{
    if (!_source)
        _source = std::make_shared<Source>(SharedFrom(this));
    return _source;
}

void PrintDocument::SetPreviewPageCount(std::int32_t count, PreviewPageCountType type)
{
    // Checked before either field is written, so a refused count leaves the previous answer in
    // place. Zero is accepted.
    if (count < 0)
        throw foundation::ArgumentOutOfRangeException("A page count cannot be negative.", "count");
    _previewPageCount = count;
    _previewPageCountType = type;
}

void PrintDocument::RaisePaginate()
{
    _paginate(SharedFrom(this), std::make_shared<PaginateEventArgs>(1));
}

} // namespace platform::xaml::printing
