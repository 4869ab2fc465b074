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
    Properties();
}

void TextBox::Select(std::int32_t start, std::int32_t length)
{
    if (start < 0)
        throw foundation::ArgumentException("The selection cannot start before the text.", "start");
    if (length < 0)
        throw foundation::ArgumentException("The selection length cannot be negative.", "length");
    auto const size = static_cast<std::int64_t>(Text().value_or(std::string()).size());
    auto const clampedStart = std::min<std::int64_t>(start, size);
    _selectionStart = static_cast<std::int32_t>(clampedStart);
    _selectionLength = static_cast<std::int32_t>(std::min<std::int64_t>(length, size - clampedStart));
}

void TextBox::SelectAll()
{
    Select(0, static_cast<std::int32_t>(Text().value_or(std::string()).size()));
}

std::string TextBox::SelectedText() const
{
    return Text().value_or(std::string()).substr(
        static_cast<std::size_t>(_selectionStart), static_cast<std::size_t>(_selectionLength));
}

void TextBox::OnPropertyChanged(DependencyPropertyChangedEventArgs const& e)
{
    Control::OnPropertyChanged(e);
    if (e.Property != TextProperty())
        return;
    // The selection stays where it was as far as the new text reaches.
    Select(_selectionStart, _selectionLength);
    if (auto self = weak_from_this().lock())
        _textChanged(self, std::make_shared<TextChangedEventArgs>(self));
}

} // namespace platform::xaml::controls
