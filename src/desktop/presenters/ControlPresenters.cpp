/*
 * Builds the Qt widgets for text boxes, text blocks, images, buttons, radio buttons and toggle
 * switches, and ties each to its element. Element changes arrive through Follow, which also fills
 * the widget once during construction. User actions leave through UserInput, and the two-state
 * controls and the text box then show the element's state again where it may differ from what Qt
 * already drew. The text box has a flag that keeps its own text updates from counting as edits,
 * and a destructor that undoes the hooks the base class does not track.
 */
#include "ControlPresenters.h"

#include <platform/appmodel/Package.h>
#include <platform/datatransfer/DataPackage.h>
#include <platform/xaml/TextWrapping.h>
#include <platform/xaml/input/UserInput.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace desktop::presenters {

namespace xaml = platform::xaml;
namespace controls = platform::xaml::controls;
using platform::xaml::input::UserInput;

namespace {

// Resolves a package source to a file under the install folder and renders it at the given size. A
// missing source, another scheme or an unreadable file gives a null pixmap, which leaves the label
// empty.
QPixmap PackageImage(std::optional<std::string> const& source, QSize size)
{
    std::string const scheme = "ms-appx:///";
    if (!source || source->rfind(scheme, 0) != 0)
        return {};
    auto const path = std::filesystem::path(platform::appmodel::Package::InstalledLocationPath()) / source->substr(scheme.size());
    QIcon const icon(QString::fromStdString(path.string()));
    // QIcon does not scale an image up, so a small source can give a pixmap smaller than the
    // requested size.
    return icon.pixmap(size);
}

} // namespace

// The kind of widget is chosen here once; a later change of AcceptsReturn does not swap it. The
// base class is initialised before _textBox takes over the parameter, so the body must use
// _textBox, as textBox is empty by then.
TextBoxPresenter::TextBoxPresenter(std::shared_ptr<controls::TextBox> textBox, QWidget* parent)
    : Presenter(textBox,
        textBox->AcceptsReturn() ? static_cast<QWidget*>(new textview::TextView(parent))
                                 : static_cast<QWidget*>(new QLineEdit(parent)))
    , _textBox(std::move(textBox))
{
    Widget()->setFocusPolicy(Qt::StrongFocus);
    auto const family = _textBox->FontFamily();
    if (family && (*family == "Monospace" || *family == "Consolas"))
        Widget()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (auto* view = qobject_cast<textview::TextView*>(Widget())) {
        // _view stays null for a line edit, and the other methods use that to tell the two kinds
        // apart.
        _view = view;
        // Text dropped on the editor goes to the element's drop path; the
        // element decides (AllowDrop, its DragOver handlers) whether it is taken.
        std::weak_ptr<controls::TextBox> const weak = _textBox;
        // The handlers hold the element weakly, so the view does not keep it alive; once it is
        // gone, both answer false and the drop is refused.
        view->SetDropHandlers(
            [weak] {
                auto const box = weak.lock();
                return box && box->AllowDrop();
            },
            [weak](std::string const& text) {
                auto const box = weak.lock();
                if (!box)
                    return false;
                auto package = std::make_shared<platform::datatransfer::DataPackage>();
                package->SetText(text);
                // Any operation other than None counts as taken, and that result goes back to the
                // view.
                return UserInput::Drop(box, package->GetView()) != platform::datatransfer::DataPackageOperation::None;
            });
        connect(view, &textview::TextView::TextEdited, this, &TextBoxPresenter::TextEdited);
        Follow(controls::TextBox::TextWrappingProperty(), [this, view] {
            switch (_textBox->TextWrapping()) {
            case xaml::TextWrapping::NoWrap:
                view->SetWrapMode(textview::WrapMode::NoWrap);
                break;
            case xaml::TextWrapping::Wrap:
                view->SetWrapMode(textview::WrapMode::Wrap);
                break;
            case xaml::TextWrapping::WrapWholeWords:
                view->SetWrapMode(textview::WrapMode::WrapWholeWords);
                break;
            }
        });
        Follow(controls::TextBox::PlaceholderTextProperty(),
            [this, view] { view->SetPlaceholderText(QString::fromStdString(_textBox->PlaceholderText().value_or(""))); });
        Follow(controls::TextBox::IsReadOnlyProperty(), [this, view] { view->SetReadOnly(_textBox->IsReadOnly()); });
        // The reader holds the view's store, not the widget: the element may
        // read a pending edit after the widget is gone.
        _textBox->AttachTextReader([document = view->Document()] { return document->Text(); });
        // Unlike Follow, this does not run the handler now, and the base class does not know the
        // token. The handler captures this, so the destructor has to remove it. A line edit does
        // not follow the element's selection.
        _selectionToken = _textBox->SelectionChanged([this](auto const&, auto const&) { ShowSelection(); });
    } else if (auto* line = qobject_cast<QLineEdit*>(Widget())) {
        // QLineEdit emits textEdited for user edits and not for setText, so ShowText does not come
        // back through this signal.
        connect(line, &QLineEdit::textEdited, this, &TextBoxPresenter::TextEdited);
        Follow(controls::TextBox::PlaceholderTextProperty(),
            [this, line] { line->setPlaceholderText(QString::fromStdString(_textBox->PlaceholderText().value_or(""))); });
        Follow(controls::TextBox::IsReadOnlyProperty(), [this, line] { line->setReadOnly(_textBox->IsReadOnly()); });
    }
    // Comes last so that the reader and the edit signal are in place before the element's text
    // first fills the widget.
    Follow(controls::TextBox::TextProperty(), [this] { ShowText(); });
}

TextBoxPresenter::~TextBoxPresenter()
{
    // The widget is being destroyed: only the element is touched here.
    if (_view) {
        // _view serves here only as a sign that the hooks were installed; the pointer is not
        // followed. The base destructor removes the Follow callbacks afterwards.
        _textBox->SelectionChanged(_selectionToken);
        _textBox->AttachTextReader(nullptr);
    }
}

// Brings the element's text into the widget, both on a Text change and to put back the old text
// after a refused edit.
void TextBoxPresenter::ShowText()
{
    // The element is storing what the view gave it: the view shows it already.
    if (_textBox->IsReadingText())
        return;
    // While this is set, TextEdited ignores signals, so text coming from the element is not
    // reported back to it as a user's edit.
    _settingText = true;
    if (_view) {
        // The view takes the shared buffer itself, which spares a copy of a large text. A null
        // buffer stands for no text and becomes an empty string, since both calls below need a
        // real one.
        auto buffer = _textBox->TextBuffer();
        if (!buffer)
            buffer = std::make_shared<std::string const>();
        if (!_view->TextEquals(*buffer))
            _view->SetText(std::move(buffer));
    } else if (auto* line = qobject_cast<QLineEdit*>(Widget())) {
        auto const text = QString::fromStdString(_textBox->Text().value_or(""));
        // QLineEdit::setText moves the cursor to the end and clears the undo history, so equal
        // text is left alone.
        if (line->text() != text)
            line->setText(text);
    }
    _settingText = false;
}

// Carries the element's selection one way, into the view.
void TextBoxPresenter::ShowSelection()
{
    // Skipped during a text read, when the element is still storing the view's text and the view
    // already has its own selection.
    if (!_view || _textBox->IsReadingText())
        return;
    _view->SetSelection(static_cast<std::size_t>(_textBox->SelectionStart()),
        static_cast<std::size_t>(_textBox->SelectionLength()));
}

// Takes a user's edit to the element by one of two routes: the view only announces it, while a
// line edit sends its whole text.
void TextBoxPresenter::TextEdited()
{
    if (_settingText)
        return;
    if (_view) {
        // Nothing is copied: the element reads the view when its Text is read.
        if (!UserInput::TextEditedInPlace(_textBox))
            ShowText(); // refused (read-only): the view shows the element's text again
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(Widget());
    // When the element refuses the text, ShowText finds the two different and puts the old text
    // back.
    if (line && !UserInput::TypeText(_textBox, line->text().toStdString()))
        ShowText();
}

TextBlockPresenter::TextBlockPresenter(std::shared_ptr<controls::TextBlock> textBlock, QWidget* parent)
    : Presenter(textBlock, new QLabel(parent))
{
    auto* label = static_cast<QLabel*>(Widget());
    // Plain text: a file name must never be read as markup.
    label->setTextFormat(Qt::PlainText);
    // Read once, at construction. Wrap and WrapWholeWords both turn on the label's word wrap.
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
    // NaN is the one value that differs from itself, so the self-comparison filters out an unset
    // size. A width of 16 with a NaN height gives 16 by 24. The size is fixed here, and later
    // sources are rendered at it.
    QSize const size(width == width && width > 0 ? static_cast<int>(width) : 24,
        height == height && height > 0 ? static_cast<int>(height) : 24);
    Follow(controls::Image::SourceProperty(), [label, image, size] { label->setPixmap(PackageImage(image->Source(), size)); });
}

ButtonPresenter::ButtonPresenter(std::shared_ptr<controls::primitives::ButtonBase> button, QWidget* parent)
    : Presenter(button, new QPushButton(parent))
{
    auto* push = static_cast<QPushButton*>(Widget());
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then click
    // whichever has the focus.
    push->setAutoDefault(false);
    Follow(controls::ContentControl::ContentProperty(), [push, button] { push->setText(TextOf(button->Content())); });
    connect(push, &QPushButton::clicked, this, [button] { UserInput::Click(button); });
}

RadioButtonPresenter::RadioButtonPresenter(std::shared_ptr<controls::RadioButton> radio, QWidget* parent)
    : Presenter(radio, new QRadioButton(parent))
{
    auto* widget = static_cast<QRadioButton*>(Widget());
    // With exclusivity on, Qt will not uncheck the checked button of a group, so show could not
    // clear it when the element's IsChecked turns false.
    widget->setAutoExclusive(false);
    // A null IsChecked shows as unchecked. setChecked does not emit clicked, so showing the state
    // does not start another click.
    auto show = [widget, radio] { widget->setChecked(radio->IsChecked().value_or(false)); };
    Follow(controls::ContentControl::ContentProperty(), [widget, radio] { widget->setText(TextOf(radio->Content())); });
    Follow(controls::primitives::ToggleButton::IsCheckedProperty(), show);
    connect(widget, &QRadioButton::clicked, this, [radio, show] {
        // If the element keeps its state, as when a checked button is clicked again, no property
        // callback comes and the widget would stay flipped. That is why show also runs by hand.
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
    // Qt has already flipped the box when this runs. Toggle asks the element to change, and show
    // then copies IsOn back, which also undoes the flip if the element stayed as it was.
    connect(box, &QCheckBox::clicked, this, [toggleSwitch, show] {
        UserInput::Toggle(toggleSwitch);
        show();
    });
}

} // namespace desktop::presenters
