#include "FocusManager.h"

#include "../UIElement.h"
#include "../Window.h"

namespace platform::xaml::input {

std::shared_ptr<UIElement> FocusManager::GetFocusedElement()
{
    if (!foundation::Dispatcher::Current())
        return nullptr;
    return Window::Current()->_focused.lock();
}

bool FocusManager::MoveFocusTo(std::shared_ptr<UIElement> const& element, FocusState state)
{
    if (element && !element->CanTakeFocus())
        return false;
    auto const window = Window::Current();
    auto const previous = window->_focused.lock();
    if (previous == element) {
        if (element)
            element->SetFocusState(state);
        return true;
    }
    // The old element has lost the focus (and its handlers, such as a
    // binding's write-back, have run) before the new one gets it.
    window->_focused.reset();
    if (previous) {
        previous->SetFocusState(FocusState::Unfocused);
        previous->RaiseLostFocus();
    }
    if (!element)
        return true;
    window->_focused = element;
    element->SetFocusState(state);
    element->RaiseGotFocus();
    return true;
}

} // namespace platform::xaml::input
