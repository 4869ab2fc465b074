#pragma once

#include "Presenter.h"

#include <desktop/textview/TextView.h>

#include <platform/xaml/controls/Image.h>
#include <platform/xaml/controls/RadioButton.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/controls/TextBox.h>
#include <platform/xaml/controls/ToggleSwitch.h>
#include <platform/xaml/controls/primitives/ButtonBase.h>

namespace desktop::presenters {

// A text box: a textview::TextView when it accepts line breaks, else a
// QLineEdit. The view keeps the text the user edits: an edit only tells the
// element (UserInput::TextEditedInPlace), which reads the view's text when
// somebody asks for its Text. A line edit reports every edit through
// UserInput::TypeText. The element's Text changes set the widget's text
// (only when they differ, so the caret and the undo history survive the
// element echoing an edit back).
class TextBoxPresenter final : public Presenter {
    Q_OBJECT

public:
    TextBoxPresenter(std::shared_ptr<platform::xaml::controls::TextBox> textBox, QWidget* parent);
    ~TextBoxPresenter() override;

private:
    void ShowText();
    void ShowSelection();
    void TextEdited();

    std::shared_ptr<platform::xaml::controls::TextBox> _textBox;
    textview::TextView* _view = nullptr;
    platform::foundation::EventToken _selectionToken {};
    bool _settingText = false;
};

class TextBlockPresenter final : public Presenter {
    Q_OBJECT

public:
    TextBlockPresenter(std::shared_ptr<platform::xaml::controls::TextBlock> textBlock, QWidget* parent);
};

// The package's icons for ms-appx: sources; nothing for other sources or an
// image Qt cannot read.
class ImagePresenter final : public Presenter {
    Q_OBJECT

public:
    ImagePresenter(std::shared_ptr<platform::xaml::controls::Image> image, QWidget* parent);
};

// A push button; its click is UserInput::Click, so the focus moves first.
class ButtonPresenter final : public Presenter {
    Q_OBJECT

public:
    ButtonPresenter(std::shared_ptr<platform::xaml::controls::primitives::ButtonBase> button, QWidget* parent);
};

// Qt's own exclusivity is off: the element decides which button of the group
// is checked, and the widgets follow IsChecked.
class RadioButtonPresenter final : public Presenter {
    Q_OBJECT

public:
    RadioButtonPresenter(std::shared_ptr<platform::xaml::controls::RadioButton> radio, QWidget* parent);
};

// A plain check box labelled with the switch's header.
class ToggleSwitchPresenter final : public Presenter {
    Q_OBJECT

public:
    ToggleSwitchPresenter(std::shared_ptr<platform::xaml::controls::ToggleSwitch> toggleSwitch, QWidget* parent);
};

} // namespace desktop::presenters
