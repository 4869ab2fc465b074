#pragma once

#include "../DependencyObject.h"

#include "../../foundation/Event.h"
#include "../../printing/PrintManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform::xaml::printing {

enum class PreviewPageCountType { Final = 0, Intermediate = 1 };

// The print system asks for the pages to be counted for its preview.
class PaginateEventArgs final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Printing.PaginateEventArgs", foundation::Object)

    explicit PaginateEventArgs(std::int32_t currentPreviewPageNumber)
        : _currentPreviewPageNumber(currentPreviewPageNumber)
    {
    }
    std::int32_t CurrentPreviewPageNumber() const { return _currentPreviewPageNumber; }

private:
    std::int32_t const _currentPreviewPageNumber;
};

using PaginateEventHandler
    = std::function<void(foundation::IInspectable const& sender, std::shared_ptr<PaginateEventArgs> const& e)>;

// A document of XAML pages for the print system. Its DocumentSource is what a
// print task is given; the print system asks it to paginate through that.
class PrintDocument : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Printing.PrintDocument", DependencyObject)

    PrintDocument();

    // The same object for the document's life.
    std::shared_ptr<platform::printing::IPrintDocumentSource> DocumentSource();

    foundation::EventToken Paginate(PaginateEventHandler handler) { return _paginate.Add(std::move(handler)); }
    void Paginate(foundation::EventToken token) { _paginate.Remove(token); }

    // A Paginate handler's answer.
    void SetPreviewPageCount(std::int32_t count, PreviewPageCountType type);
    // The last count set, or absent.
    std::optional<std::int32_t> PreviewPageCount() const { return _previewPageCount; }
    PreviewPageCountType PreviewPageCountKind() const { return _previewPageCountType; }

private:
    class Source;
    void RaisePaginate();

    std::shared_ptr<Source> _source;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<PaginateEventArgs> const&> _paginate;
    std::optional<std::int32_t> _previewPageCount;
    PreviewPageCountType _previewPageCountType = PreviewPageCountType::Final;
};

} // namespace platform::xaml::printing
