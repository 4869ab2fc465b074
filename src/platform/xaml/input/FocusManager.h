#pragma once

#include "../FocusState.h"

#include <memory>

namespace platform::xaml {
class UIElement;
}

namespace platform::xaml::input {

// The focused element of the current view (one per user-interface
// dispatcher, kept by the view's Window).
class FocusManager {
public:
    // Null when nothing has the focus, or on a thread without a view.
    static std::shared_ptr<UIElement> GetFocusedElement();

    // Moves the focus: the element that had it gets LostFocus, then the new
    // one GotFocus. Giving it to the element that has it only updates its
    // FocusState. Returns false (nothing raised) when the element cannot take
    // the focus. Null clears the focus.
    static bool MoveFocusTo(std::shared_ptr<UIElement> const& element, FocusState state);
};

} // namespace platform::xaml::input
