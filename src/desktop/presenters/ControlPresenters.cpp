#include "ControlPresenters.h"

#include <platform/appmodel/Package.h>
#include <platform/datatransfer/DataPackage.h>
#include <platform/xaml/TextWrapping.h>
#include <platform/xaml/input/UserInput.h>

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace desktop::presenters {

namespace xaml = platform::xaml;
namespace controls = platform::xaml::controls;
using platform::xaml::input::UserInput;

namespace {

// Hands text dropped on the editor to the element's drop path; the element
// decides (AllowDrop, its DragOver handlers) whether it is taken.
class EditorWidget final : public QPlainTextEdit {
public:
    EditorWidget(std::shared_ptr<controls::TextBox> textBox, QWidget* parent)
        : QPlainTextEdit(parent)
        , _textBox(std::move(textBox))
    {
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (_textBox->AllowDrop() && event->mimeData()->hasText())
            event->acceptProposedAction();
        else
            QPlainTextEdit::dragEnterEvent(event);
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (_textBox->AllowDrop() && event->mimeData()->hasText())
            event->acceptProposedAction();
        else
            QPlainTextEdit::dragMoveEvent(event);
    }
    void dropEvent(QDropEvent* event) override
    {
        if (!_textBox->AllowDrop() || !event->mimeData()->hasText()) {
            QPlainTextEdit::dropEvent(event);
            return;
        }
        auto package = std::make_shared<platform::datatransfer::DataPackage>();
        package->SetText(event->mimeData()->text().toStdString());
        auto const operation = UserInput::Drop(_textBox, package->GetView());
        if (operation != platform::datatransfer::DataPackageOperation::None)
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    std::shared_ptr<controls::TextBox> _textBox;
};

QPixmap PackageImage(std::optional<std::string> const& source, QSize size)
{
    std::string const scheme = "ms-appx:///";
    if (!source || source->rfind(scheme, 0) != 0)
        return {};
    auto const path = std::filesystem::path(platform::appmodel::Package::InstalledLocationPath()) / source->substr(scheme.size());
    QIcon const icon(QString::fromStdString(path.string()));
    return icon.pixmap(size);
}

} // namespace

TextBoxPresenter::TextBoxPresenter(std::shared_ptr<controls::TextBox> textBox, QWidget* parent)
    : Presenter(textBox,
        textBox->AcceptsReturn() ? static_cast<QWidget*>(new EditorWidget(textBox, parent))
                                 : static_cast<QWidget*>(new QLineEdit(parent)))
    , _textBox(std::move(textBox))
{
    Widget()->setFocusPolicy(Qt::StrongFocus);
    auto const family = _textBox->FontFamily();
    if (family && (*family == "Monospace" || *family == "Consolas"))
        Widget()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (auto* editor = qobject_cast<QPlainTextEdit*>(Widget())) {
        editor->setAcceptDrops(true);
        connect(editor, &QPlainTextEdit::textChanged, this, &TextBoxPresenter::TextEdited);
        Follow(controls::TextBox::TextWrappingProperty(), [this, editor] {
            switch (_textBox->TextWrapping()) {
            case xaml::TextWrapping::NoWrap:
                editor->setLineWrapMode(QPlainTextEdit::NoWrap);
                break;
            case xaml::TextWrapping::Wrap:
                editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                break;
            case xaml::TextWrapping::WrapWholeWords:
                editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                editor->setWordWrapMode(QTextOption::WordWrap);
                break;
            }
        });
        Follow(controls::TextBox::PlaceholderTextProperty(),
            [this, editor] { editor->setPlaceholderText(QString::fromStdString(_textBox->PlaceholderText().value_or(""))); });
        Follow(controls::TextBox::IsReadOnlyProperty(), [this, editor] { editor->setReadOnly(_textBox->IsReadOnly()); });
    } else if (auto* line = qobject_cast<QLineEdit*>(Widget())) {
        connect(line, &QLineEdit::textEdited, this, &TextBoxPresenter::TextEdited);
        Follow(controls::TextBox::PlaceholderTextProperty(),
            [this, line] { line->setPlaceholderText(QString::fromStdString(_textBox->PlaceholderText().value_or(""))); });
        Follow(controls::TextBox::IsReadOnlyProperty(), [this, line] { line->setReadOnly(_textBox->IsReadOnly()); });
    }
    Follow(controls::TextBox::TextProperty(), [this] { ShowText(); });
}

void TextBoxPresenter::ShowText()
{
    auto const text = QString::fromStdString(_textBox->Text().value_or(""));
    _settingText = true;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(Widget())) {
        if (editor->toPlainText() != text)
            editor->setPlainText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(Widget())) {
        if (line->text() != text)
            line->setText(text);
    }
    _settingText = false;
}

void TextBoxPresenter::TextEdited()
{
    if (_settingText)
        return;
    // FIXME: the whole text is copied per edit; a large document wants a lazy read.
    QString text;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(Widget()))
        text = editor->toPlainText();
    else if (auto* line = qobject_cast<QLineEdit*>(Widget()))
        text = line->text();
    if (!UserInput::TypeText(_textBox, text.toStdString()))
        ShowText(); // refused (read-only): the widget shows the element's text again
}

TextBlockPresenter::TextBlockPresenter(std::shared_ptr<controls::TextBlock> textBlock, QWidget* parent)
    : Presenter(textBlock, new QLabel(parent))
{
    auto* label = static_cast<QLabel*>(Widget());
    // Plain text: a file name must never be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(textBlock->TextWrapping() != xaml::TextWrapping::NoWrap);
    Follow(controls::TextBlock::TextProperty(),
        [label, textBlock] { label->setText(QString::fromStdString(textBlock->Text().value_or(""))); });
}

ImagePresenter::ImagePresenter(std::shared_ptr<controls::Image> image, QWidget* parent)
    : Presenter(image, new QLabel(parent))
{
    auto* label = static_cast<QLabel*>(Widget());
    auto const width = image->Width();
    auto const height = image->Height();
    QSize const size(width == width && width > 0 ? static_cast<int>(width) : 24,
        height == height && height > 0 ? static_cast<int>(height) : 24);
    Follow(controls::Image::SourceProperty(), [label, image, size] { label->setPixmap(PackageImage(image->Source(), size)); });
}

ButtonPresenter::ButtonPresenter(std::shared_ptr<controls::primitives::ButtonBase> button, QWidget* parent)
    : Presenter(button, new QPushButton(parent))
{
    auto* push = static_cast<QPushButton*>(Widget());
    push->setAutoDefault(false);
    Follow(controls::ContentControl::ContentProperty(), [push, button] { push->setText(TextOf(button->Content())); });
    connect(push, &QPushButton::clicked, this, [button] { UserInput::Click(button); });
}

RadioButtonPresenter::RadioButtonPresenter(std::shared_ptr<controls::RadioButton> radio, QWidget* parent)
    : Presenter(radio, new QRadioButton(parent))
{
    auto* widget = static_cast<QRadioButton*>(Widget());
    widget->setAutoExclusive(false);
    auto show = [widget, radio] { widget->setChecked(radio->IsChecked().value_or(false)); };
    Follow(controls::ContentControl::ContentProperty(), [widget, radio] { widget->setText(TextOf(radio->Content())); });
    Follow(controls::primitives::ToggleButton::IsCheckedProperty(), show);
    connect(widget, &QRadioButton::clicked, this, [radio, show] {
        UserInput::Click(radio);
        show(); // Qt flipped the widget on its own; the element has the last word
    });
}

ToggleSwitchPresenter::ToggleSwitchPresenter(std::shared_ptr<controls::ToggleSwitch> toggleSwitch, QWidget* parent)
    : Presenter(toggleSwitch, new QCheckBox(parent))
{
    auto* box = static_cast<QCheckBox*>(Widget());
    auto show = [box, toggleSwitch] { box->setChecked(toggleSwitch->IsOn()); };
    Follow(controls::ToggleSwitch::HeaderProperty(), [box, toggleSwitch] { box->setText(TextOf(toggleSwitch->Header())); });
    Follow(controls::ToggleSwitch::IsOnProperty(), show);
    connect(box, &QCheckBox::clicked, this, [toggleSwitch, show] {
        UserInput::Toggle(toggleSwitch);
        show();
    });
}

} // namespace desktop::presenters
