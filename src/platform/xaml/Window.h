#pragma once

#include "UIElement.h"

#include "../foundation/Dispatcher.h"
#include "../foundation/Object.h"
#include "../system/VirtualKey.h"

#include <memory>

namespace platform::xaml::input {
class FocusManager;
}

namespace platform::xaml {

// The window of a view: its content, its focus, its activation.
class Window final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Window", foundation::Object)

    struct Token;
    Window(Token const&, std::shared_ptr<foundation::Dispatcher> dispatcher);

    // The window of the current view (one per user-interface dispatcher),
    // made on first use; on a thread without a dispatcher an
    // InvalidOperationException.
    static std::shared_ptr<Window> Current();

    // Absent until set. Setting an element makes it live (Loading, then
    // Loaded, through its tree) after the old content has left (Unloaded).
    // An element that has a parent is an InvalidOperationException.
    std::shared_ptr<UIElement> Content() const { return _content; }
    void Content(std::shared_ptr<UIElement> value);

    // Shows the window: tells the host.
    void Activate();

    // Null once the view's dispatcher is gone.
    std::shared_ptr<foundation::Dispatcher> Dispatcher() const { return _dispatcher.lock(); }

    // Finds the first enabled accelerator of that key and modifiers on a
    // visible element of the content, parents before children in order,
    // moves the focus to its element when that can take it, raises Invoked,
    // and unless a handler handled it, clicks a button element. Returns
    // whether an accelerator was found.
    bool ProcessKeyboardAccelerator(system::VirtualKey key, system::VirtualKeyModifiers modifiers);

private:
    friend class input::FocusManager;

    // Weak: the window is kept per dispatcher and dropped when its dispatcher goes.
    std::weak_ptr<foundation::Dispatcher> const _dispatcher;
    std::shared_ptr<UIElement> _content;
    std::weak_ptr<UIElement> _focused;
};

} // namespace platform::xaml
