#pragma once

#include "Control.h"
#include "TextChangedEventArgs.h"

#include "../RoutedEventArgs.h"
#include "../TextWrapping.h"
#include "../../foundation/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::xaml::controls {

// Editable text. Positions (selection start and length) count bytes of the
// UTF-8 text. The user's edits arrive through input::UserInput.
class TextBox : public Control {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.TextBox", Control)

    TextBox();

    static std::shared_ptr<DependencyProperty> const& TextProperty();
    static std::shared_ptr<DependencyProperty> const& TextWrappingProperty();
    static std::shared_ptr<DependencyProperty> const& AcceptsReturnProperty();
    static std::shared_ptr<DependencyProperty> const& IsReadOnlyProperty();
    static std::shared_ptr<DependencyProperty> const& PlaceholderTextProperty();
    static std::shared_ptr<DependencyProperty> const& IsSpellCheckEnabledProperty();

    // The empty text unless set. Every change raises TextChanged, whether
    // made by the program or by the user's typing.
    std::optional<std::string> Text() const { return GetValueAs<std::optional<std::string>>(TextProperty()); }
    void Text(std::optional<std::string> value) { SetValueAs(TextProperty(), std::move(value)); }
    xaml::TextWrapping TextWrapping() const { return GetValueAs<xaml::TextWrapping>(TextWrappingProperty()); }
    void TextWrapping(xaml::TextWrapping value) { SetValueAs(TextWrappingProperty(), value); }
    bool AcceptsReturn() const { return GetValueAs<bool>(AcceptsReturnProperty()); }
    void AcceptsReturn(bool value) { SetValueAs(AcceptsReturnProperty(), value); }
    bool IsReadOnly() const { return GetValueAs<bool>(IsReadOnlyProperty()); }
    void IsReadOnly(bool value) { SetValueAs(IsReadOnlyProperty(), value); }
    std::optional<std::string> PlaceholderText() const
    {
        return GetValueAs<std::optional<std::string>>(PlaceholderTextProperty());
    }
    void PlaceholderText(std::optional<std::string> value) { SetValueAs(PlaceholderTextProperty(), std::move(value)); }
    bool IsSpellCheckEnabled() const { return GetValueAs<bool>(IsSpellCheckEnabledProperty()); }
    void IsSpellCheckEnabled(bool value) { SetValueAs(IsSpellCheckEnabledProperty(), value); }

    std::int32_t SelectionStart() const { return _selectionStart; }
    void SelectionStart(std::int32_t value) { Select(value, SelectionLength()); }
    std::int32_t SelectionLength() const { return _selectionLength; }
    void SelectionLength(std::int32_t value) { Select(SelectionStart(), value); }
    // Selects the range, clamped to the text; a negative start or length is
    // an ArgumentException.
    void Select(std::int32_t start, std::int32_t length);
    void SelectAll();
    std::string SelectedText() const;

    foundation::EventToken TextChanged(TextChangedEventHandler handler) { return _textChanged.Add(std::move(handler)); }
    void TextChanged(foundation::EventToken token) { _textChanged.Remove(token); }
    // Raised when Select moves the selection or the caret.
    foundation::EventToken SelectionChanged(RoutedEventHandler handler) { return _selectionChanged.Add(std::move(handler)); }
    void SelectionChanged(foundation::EventToken token) { _selectionChanged.Remove(token); }

    // For a backend whose editing widget keeps the text the user edits: after
    // UserInput::TextEditedInPlace the element asks the reader for the text
    // only when its Text is read, so a keystroke in a large document copies
    // nothing. An empty reader detaches; detaching reads a pending text first.
    using TextReader = std::function<std::string()>;
    void AttachTextReader(TextReader reader);
    // The immutable buffer behind the current Text, shared without a copy;
    // null while Text is absent.
    std::shared_ptr<std::string const> TextBuffer() const;
    // Sets Text to the buffer without copying it; null makes Text absent.
    void TextBuffer(std::shared_ptr<std::string const> buffer);
    // True while the element stores what the reader gave it: the widget shows
    // that text already.
    bool IsReadingText() const { return _readingText; }
    // What UserInput::TextEditedInPlace does: marks the text as the reader's
    // and raises TextChanged.
    void MarkTextEditedInPlace();

protected:
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;
    void OnReadingValue(std::shared_ptr<DependencyProperty> const& dp) const override;

private:
    std::size_t TextSize() const;
    void RaiseTextChanged();

    std::int32_t _selectionStart = 0;
    std::int32_t _selectionLength = 0;
    TextReader _textReader;
    bool _textPending = false;
    bool _readingText = false;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _selectionChanged;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<TextChangedEventArgs> const&> _textChanged;
};

} // namespace platform::xaml::controls
