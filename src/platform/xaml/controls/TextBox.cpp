/*
 * Keeps a text box's text in a dependency property and its selection as a byte range that is
 * clamped to that text. An edit made in an attached widget only sets _textPending and raises
 * TextChanged. The next read of Text reaches OnReadingValue, which takes the reader's string and
 * stores it, and OnPropertyChanged then fits the selection to it. _readingText is set during that
 * store so that one edit does not raise TextChanged a second time.
 */
#include "TextBox.h"

#include "../../foundation/Exceptions.h"

#include <algorithm>

namespace platform::xaml::controls {

namespace {

struct TextBoxProperties {
    std::shared_ptr<DependencyProperty> Text;
    std::shared_ptr<DependencyProperty> TextWrapping;
    std::shared_ptr<DependencyProperty> AcceptsReturn;
    std::shared_ptr<DependencyProperty> IsReadOnly;
    std::shared_ptr<DependencyProperty> PlaceholderText;
    std::shared_ptr<DependencyProperty> IsSpellCheckEnabled;
};

// The properties are registered on the first call and kept for the life of the program. The
// initializers fill the struct by position and its fields share one type, so a swapped pair would
// compile and hand out the wrong property.
TextBoxProperties const& Properties()
{
    static TextBoxProperties const properties {
        RegisterProperty<std::optional<std::string>, TextBox>("Text", std::string()),
        RegisterProperty<xaml::TextWrapping, TextBox>("TextWrapping", xaml::TextWrapping::NoWrap),
        RegisterProperty<bool, TextBox>("AcceptsReturn", false),
        RegisterProperty<bool, TextBox>("IsReadOnly", false),
        RegisterProperty<std::optional<std::string>, TextBox>("PlaceholderText", std::string()),
        RegisterProperty<bool, TextBox>("IsSpellCheckEnabled", true),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& TextBox::TextProperty() { return Properties().Text; }
std::shared_ptr<DependencyProperty> const& TextBox::TextWrappingProperty() { return Properties().TextWrapping; }
std::shared_ptr<DependencyProperty> const& TextBox::AcceptsReturnProperty() { return Properties().AcceptsReturn; }
std::shared_ptr<DependencyProperty> const& TextBox::IsReadOnlyProperty() { return Properties().IsReadOnly; }
std::shared_ptr<DependencyProperty> const& TextBox::PlaceholderTextProperty() { return Properties().PlaceholderText; }
std::shared_ptr<DependencyProperty> const& TextBox::IsSpellCheckEnabledProperty()
{
    return Properties().IsSpellCheckEnabled;
}

TextBox::TextBox()
{
    // Makes sure the properties are registered once a TextBox exists, even if no accessor has
    // asked for one yet.
    Properties();
}

void TextBox::Select(std::int32_t start, std::int32_t length)
{
    if (start < 0)
        throw foundation::ArgumentException("The selection cannot start before the text.", "start");
    if (length < 0)
        throw foundation::ArgumentException("The selection length cannot be negative.", "length");
    // Measuring the text reads Text, so a pending edit is stored here and may move the selection
    // through a nested Select. It has to come before the comparison with the current selection
    // below.
    auto const size = static_cast<std::int64_t>(TextSize());
    auto const clampedStart = static_cast<std::int32_t>(std::min<std::int64_t>(start, size));
    // The length is limited to what remains after the clamped start. With 10 bytes of text, start
    // 8 and length 5 give 8 and 2, while start 15 and length 5 give 10 and 0, a caret at the end.
    auto const clampedLength = static_cast<std::int32_t>(std::min<std::int64_t>(length, size - clampedStart));
    // A request that clamps to the present range raises nothing, so text changes that leave the
    // selection intact stay silent here.
    if (clampedStart == _selectionStart && clampedLength == _selectionLength)
        return;
    _selectionStart = clampedStart;
    _selectionLength = clampedLength;
    // The lock fails while no shared_ptr owns the element, as during construction. The selection
    // is still stored then, but there is no sender to raise the event with.
    if (auto self = weak_from_this().lock())
        _selectionChanged(self, std::make_shared<RoutedEventArgs>(self));
}

void TextBox::SelectAll()
{
    Select(0, static_cast<std::int32_t>(TextSize()));
}

std::string TextBox::SelectedText() const
{
    // Fetch the buffer before using the selection fields: the read may store a pending edit and
    // shorten the selection to fit it.
    auto const text = TextBuffer();
    if (!text)
        return {};
    return text->substr(static_cast<std::size_t>(_selectionStart), static_cast<std::size_t>(_selectionLength));
}

std::shared_ptr<std::string const> TextBox::TextBuffer() const
{
    auto const value = GetValue(TextProperty());
    // The cast gives null both for a missing value and for one that is not a boxed string, and
    // either is reported as no buffer.
    auto const* box = dynamic_cast<foundation::Boxed<std::string> const*>(value.get());
    return box ? box->Buffer() : nullptr;
}

void TextBox::TextBuffer(std::shared_ptr<std::string const> buffer)
{
    SetValue(TextProperty(), foundation::Box(std::move(buffer)));
}

std::size_t TextBox::TextSize() const
{
    auto const text = TextBuffer();
    return text ? text->size() : 0;
}

void TextBox::AttachTextReader(TextReader reader)
{
    // A pending edit belongs to the reader being replaced: take it first.
    OnReadingValue(TextProperty());
    // An empty reader may be stored, because MarkTextEditedInPlace refuses to mark an edit while
    // there is none to call.
    _textReader = std::move(reader);
}

void TextBox::MarkTextEditedInPlace()
{
    if (!_textReader)
        throw foundation::InvalidOperationException("The text box has no text reader attached.");
    // Set before the event, so a handler that reads Text already gets the edited text. Three edits
    // without a read between them raise three events but leave one flag, and so cost a single call
    // to the reader.
    _textPending = true;
    RaiseTextChanged();
}

void TextBox::OnReadingValue(std::shared_ptr<DependencyProperty> const& dp) const
{
    if (!_textPending || dp != TextProperty())
        return;
    // The element is used through shared_ptr<TextBox>, never made const, so
    // storing the widget's text from a read is well defined.
    auto& self = const_cast<TextBox&>(*this);
    // Cleared before the store, because SetValue leads to OnPropertyChanged and Select, which
    // measure the text by reading it again. With the flag still set, that read would come back
    // here without end.
    self._textPending = false;
    self._readingText = true;
    try {
        self.SetValue(TextProperty(), foundation::Box(_textReader()));
    } catch (...) {
        // Reset on failure too, or later changes made by the program would be taken for the
        // widget's text and raise no TextChanged.
        self._readingText = false;
        throw;
    }
    self._readingText = false;
}

void TextBox::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    Control::OnPropertyChanged(e);
    if (e.Property != TextProperty())
        return;
    // The selection stays where it was as far as the new text reaches.
    Select(_selectionStart, _selectionLength);
    // Storing the widget's text is no change: TextChanged was raised for the
    // edit itself.
    if (!_readingText)
        RaiseTextChanged();
}

void TextBox::RaiseTextChanged()
{
    if (auto self = weak_from_this().lock())
        _textChanged(self, std::make_shared<TextChangedEventArgs>(self));
}

} // namespace platform::xaml::controls
