/*
 * Turns simulated or real user actions into the calls and events that controls would see. Each
 * action first rejects a null target with an exception, then, where the control can refuse,
 * returns false before anything has changed. Actions on a control move the focus before they act,
 * so LostFocus and GotFocus handlers have finished by the time the text, click or switch is
 * handled. Drop goes its own way: it leaves the focus alone and lets the DragOver handlers decide
 * how the drag ends.
 */
#include "UserInput.h"

#include "FocusManager.h"

#include "../Window.h"
#include "../controls/TextBox.h"
#include "../controls/ToggleSwitch.h"
#include "../controls/primitives/ButtonBase.h"

#include "../../foundation/Exceptions.h"

namespace platform::xaml::input {

using datatransfer::DataPackageOperation;

namespace {

template<class T>
T& Require(std::shared_ptr<T> const& element, char const* name)
{
    if (!element)
        throw foundation::ArgumentNullException(name);
    return *element;
}

bool CanEdit(controls::TextBox const& textBox)
{
    return textBox.IsEnabled() && !textBox.IsReadOnly();
}

} // namespace

bool UserInput::TypeText(std::shared_ptr<controls::TextBox> const& textBox, std::string newFullText)
{
    auto& box = Require(textBox, "textBox");
    if (!CanEdit(box))
        return false;
    if (box.FocusState() == FocusState::Unfocused)
        MoveFocus(textBox);
    // Taken before the move below, which leaves the string's content unspecified. Typing "abc"
    // puts the caret at 3.
    auto const length = static_cast<std::int32_t>(newFullText.size());
    box.Text(std::move(newFullText));
    box.Select(length, 0);
    return true;
}

bool UserInput::TextEditedInPlace(std::shared_ptr<controls::TextBox> const& textBox)
{
    auto& box = Require(textBox, "textBox");
    if (!CanEdit(box))
        return false;
    if (box.FocusState() == FocusState::Unfocused)
        MoveFocus(textBox);
    box.MarkTextEditedInPlace();
    return true;
}

bool UserInput::InsertText(std::shared_ptr<controls::TextBox> const& textBox, std::string const& text)
{
    auto& box = Require(textBox, "textBox");
    if (!CanEdit(box))
        return false;
    if (box.FocusState() == FocusState::Unfocused)
        MoveFocus(textBox);
    // Text and selection are read after the focus has moved, because focus handlers run inside
    // that call and can change both. An absent text counts as empty.
    auto current = box.Text().value_or(std::string());
    auto const start = static_cast<std::size_t>(box.SelectionStart());
    // With "hello", selection start 1 and length 3, inserting "XY" gives "hXYo" and the caret
    // lands at 1 + 2 = 3.
    current.replace(start, static_cast<std::size_t>(box.SelectionLength()), text);
    box.Text(std::move(current));
    box.Select(static_cast<std::int32_t>(start + text.size()), 0);
    return true;
}

bool UserInput::MoveFocus(std::shared_ptr<UIElement> const& element)
{
    // Null must stop here, since MoveFocusTo takes null as a request to clear the focus.
    Require(element, "element");
    return FocusManager::MoveFocusTo(element, FocusState::Pointer);
}

bool UserInput::Click(std::shared_ptr<controls::primitives::ButtonBase> const& button)
{
    auto& pressed = Require(button, "button");
    // A button that is not visible is refused too, and the focus stays where it was.
    if (!pressed.IsEnabled() || pressed.Visibility() != Visibility::Visible)
        return false;
    MoveFocus(button);
    pressed.OnClick();
    return true;
}

bool UserInput::Toggle(std::shared_ptr<controls::ToggleSwitch> const& toggleSwitch)
{
    auto& flipped = Require(toggleSwitch, "toggleSwitch");
    if (!flipped.IsEnabled())
        return false;
    MoveFocus(toggleSwitch);
    // Reads the state after the focus handlers ran, so a change they made is what gets flipped.
    flipped.IsOn(!flipped.IsOn());
    return true;
}

bool UserInput::PressKey(std::shared_ptr<Window> const& window, system::VirtualKey key, system::VirtualKeyModifiers modifiers)
{
    return Require(window, "window").ProcessKeyboardAccelerator(key, modifiers);
}

DataPackageOperation UserInput::Drop(
    std::shared_ptr<UIElement> const& element, std::shared_ptr<datatransfer::DataPackageView> const& data)
{
    auto& target = Require(element, "element");
    if (!target.AllowDrop())
        return DataPackageOperation::None;
    // Each event has arguments of its own, as on the desktop; the drop carries
    // the operation the last DragOver accepted.
    target._dragEnter(element, std::make_shared<DragEventArgs>(data));
    // Kept in a variable because the handlers' answer is read from it after the raise; what
    // DragEnter handlers answer is not read.
    auto const over = std::make_shared<DragEventArgs>(data);
    target._dragOver(element, over);
    auto const accepted = over->AcceptedOperation();
    if (accepted == DataPackageOperation::None) {
        target._dragLeave(element, std::make_shared<DragEventArgs>(data));
        return DataPackageOperation::None;
    }
    // Drop handlers start from the accepted operation. If they change it, the return value still
    // is what DragOver settled on.
    auto const drop = std::make_shared<DragEventArgs>(data);
    drop->AcceptedOperation(accepted);
    target._drop(element, drop);
    return accepted;
}

} // namespace platform::xaml::input
