/*
 * Registers the text, wrapping, font size and foreground properties of TextBlock together on first
 * use.
 */
#include "TextBlock.h"

namespace platform::xaml::controls {

namespace {

// All members share one type, so a mismatch with the initializer order in Properties() would
// compile unnoticed.
struct TextBlockProperties {
    std::shared_ptr<DependencyProperty> Text;
    std::shared_ptr<DependencyProperty> TextWrapping;
    std::shared_ptr<DependencyProperty> FontSize;
    std::shared_ptr<DependencyProperty> Foreground;
};

TextBlockProperties const& Properties()
{
    // Text is optional but starts as a present string, so an unset Text differs from one set to
    // nullopt. Foreground starts as null, meaning no brush is chosen.
    static TextBlockProperties const properties {
        RegisterProperty<std::optional<std::string>, TextBlock>("Text", std::string()),
        RegisterProperty<xaml::TextWrapping, TextBlock>("TextWrapping", xaml::TextWrapping::NoWrap),
        RegisterProperty<double, TextBlock>("FontSize", 14.0),
        RegisterProperty<std::shared_ptr<media::Brush>, TextBlock>("Foreground", nullptr),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& TextBlock::TextProperty() { return Properties().Text; }
std::shared_ptr<DependencyProperty> const& TextBlock::TextWrappingProperty() { return Properties().TextWrapping; }
std::shared_ptr<DependencyProperty> const& TextBlock::FontSizeProperty() { return Properties().FontSize; }
std::shared_ptr<DependencyProperty> const& TextBlock::ForegroundProperty() { return Properties().Foreground; }

TextBlock::TextBlock()
{
    // Registers the properties no later than the first TextBlock.
    Properties();
}

} // namespace platform::xaml::controls
