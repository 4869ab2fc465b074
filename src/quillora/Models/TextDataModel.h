#pragma once

#include <platform/foundation/Object.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Quillora::Models {

// The document: its whole text and the name shown for it. A plain record: it
// raises no notifications, and it compares by identity, so installing a new
// model with the same text and title still counts as a change. Both may be
// absent (a model read from a file that could not be read has neither).
//
// A text, once set, is never changed in place, only replaced, so two models
// may share one (ShareTextOf): a saved document takes over the text of a
// large file without copying it, as the platform's immutable strings would.
class TextDataModel final : public platform::foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Models.TextDataModel", platform::foundation::Object)

    TextDataModel() = default;

    // By reference, so a large text is not copied to be read; the reference
    // holds until this model's text is next set.
    std::optional<std::string> const& Text() const { return _text ? *_text : Absent(); }
    void Text(std::optional<std::string> value)
    {
        _text = value ? std::make_shared<std::optional<std::string> const>(std::move(value)) : nullptr;
    }
    // The same text as a shared buffer, for a reader that keeps it (the
    // editor's text box) without a copy; null while the text is absent.
    std::shared_ptr<std::string const> TextBuffer() const
    {
        return _text && *_text ? std::shared_ptr<std::string const>(_text, &**_text) : nullptr;
    }
    // Takes the other model's text as it is now. Setting either text later
    // replaces it for that model alone.
    void ShareTextOf(TextDataModel const& other) { _text = other._text; }

    std::optional<std::string> const& DocumentTitle() const { return _documentTitle; }
    void DocumentTitle(std::optional<std::string> value) { _documentTitle = std::move(value); }

private:
    static std::optional<std::string> const& Absent()
    {
        static std::optional<std::string> const absent;
        return absent;
    }

    std::shared_ptr<std::optional<std::string> const> _text;
    std::optional<std::string> _documentTitle;
};

} // namespace Quillora::Models
