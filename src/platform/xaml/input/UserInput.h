#pragma once

#include "../../datatransfer/DataPackage.h"
#include "../../system/VirtualKey.h"

#include <memory>
#include <string>

namespace platform::xaml {
class UIElement;
class Window;
} // namespace platform::xaml

namespace platform::xaml::controls {
class TextBox;
class ToggleSwitch;
namespace primitives {
class ButtonBase;
}
} // namespace platform::xaml::controls

namespace platform::xaml::input {

// What a person does to elements, for tests and for the desktop backend: both
// enter input here so they share one path. Everything runs on the
// user-interface thread and completes inside the call (handlers that start
// asynchronous work go on by themselves).
class UserInput {
public:
    // The person replaces the whole text (as a presenter reports an edit):
    // the text box gets the focus first when it lacks it, then its Text
    // changes (TextChanged) and the caret goes to the end. The focus stays, so
    // no LostFocus. A read-only or disabled text box ignores it (returns false).
    static bool TypeText(std::shared_ptr<controls::TextBox> const& textBox, std::string newFullText);
    // The user edited the text inside a widget that keeps it (see
    // TextBox::AttachTextReader): TextChanged is raised now and the text is
    // read from the widget when somebody reads Text. False, with nothing
    // changed, when the box takes no edits (read-only or disabled).
    static bool TextEditedInPlace(std::shared_ptr<controls::TextBox> const& textBox);
    // Types the text at the caret, replacing the selection; the caret follows it.
    static bool InsertText(std::shared_ptr<controls::TextBox> const& textBox, std::string const& text);

    // The focused element loses the focus (LostFocus), then the element gets
    // it (GotFocus). False when the element cannot take it.
    static bool MoveFocus(std::shared_ptr<UIElement> const& element);

    // A press of the button: the focus moves to it first (so a text box that
    // had it loses it), then a toggle button changes state, then Click, then
    // the Command runs with the CommandParameter when it can execute. A
    // disabled button ignores it (returns false).
    static bool Click(std::shared_ptr<controls::primitives::ButtonBase> const& button);

    // Flips the switch after moving the focus to it; false when disabled.
    static bool Toggle(std::shared_ptr<controls::ToggleSwitch> const& toggleSwitch);

    // A key press in the window: Window::ProcessKeyboardAccelerator.
    static bool PressKey(std::shared_ptr<Window> const& window, system::VirtualKey key,
        system::VirtualKeyModifiers modifiers = system::VirtualKeyModifiers::None);

    // Something dragged over the element and let go: DragEnter, DragOver,
    // then Drop when a DragOver handler accepted an operation (else
    // DragLeave). Returns the operation accepted (None when refused). An
    // element that does not allow drops gets no event.
    static datatransfer::DataPackageOperation Drop(
        std::shared_ptr<UIElement> const& element, std::shared_ptr<datatransfer::DataPackageView> const& data);
};

} // namespace platform::xaml::input
