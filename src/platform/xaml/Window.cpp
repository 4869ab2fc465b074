/*
 * Implements the window of a view: it swaps content in and out of the live tree, asks the host to
 * show the window, and routes keyboard shortcuts into the content. Current hands out one window
 * per dispatcher from a shared table. A shortcut is matched by a depth-first search; the matching
 * element then gets the focus, Invoked is raised, and a button is clicked if no handler took it.
 */
#include "Window.h"

#include "controls/primitives/ButtonBase.h"
#include "input/KeyboardAccelerator.h"
#include "input/UserInput.h"

#include "../foundation/Exceptions.h"
#include "../foundation/ViewDispatcher.h"
#include "../host/Host.h"
#include "../viewmanagement/ApplicationView.h"
#include "../viewmanagement/PerDispatcher.h"

namespace platform::xaml {

// Defined here and merely declared in the header, so other files cannot make a Token. That keeps
// construction to Current, although the constructor is public for make_shared.
struct Window::Token { };

namespace {

viewmanagement::detail::PerDispatcher<Window>& Windows()
{
    static viewmanagement::detail::PerDispatcher<Window> windows;
    return windows;
}

} // namespace

Window::Window(Token const&, std::shared_ptr<foundation::Dispatcher> dispatcher)
    : _dispatcher(std::move(dispatcher))
{
}

std::shared_ptr<Window> Window::Current()
{
    return Windows().ForCurrent("window", [] { return std::make_shared<Window>(Token {}, foundation::Dispatcher::Current()); });
}

void Window::Content(std::shared_ptr<UIElement> value)
{
    // Setting the same element again does nothing, so it does not leave and re-enter the live
    // tree.
    if (value == _content)
        return;
    if (value && value->ParentElement())
        throw foundation::InvalidOperationException("Element is already the child of another element.");
    // _content already holds the new element when the old one leaves, so an Unloaded handler that
    // reads Content gets the new one. The local keeps the old element alive meanwhile.
    auto old = std::exchange(_content, value);
    if (old)
        old->LeaveLiveTree();
    if (value)
        value->EnterLiveTree();
}

void Window::Activate()
{
    // A secondary view's window is a window of its own, which the host knows by the view's id.
    auto const dispatcher = _dispatcher.lock();
    // A dispatcher that is gone gives null, which fails this cast too and takes the ordinary path
    // below.
    if (std::dynamic_pointer_cast<foundation::ViewDispatcher>(dispatcher)) {
        auto const id = viewmanagement::ApplicationView::GetForDispatcher(dispatcher)->Id();
        host::Host::Current().ActivateViewWindow(id, shared_from_this());
        return;
    }
    host::Host::Current().ActivateWindow(shared_from_this());
}

namespace {

struct AcceleratorMatch {
    std::shared_ptr<UIElement> element;
    std::shared_ptr<input::KeyboardAccelerator> accelerator;
};

// Collapsed elements and their trees take no shortcuts.
bool FindAccelerator(std::shared_ptr<UIElement> const& element, system::VirtualKey key,
    system::VirtualKeyModifiers modifiers, AcceleratorMatch& match)
{
    if (!element || element->Visibility() != Visibility::Visible)
        return false;
    // An element's own accelerators are tried before those of its children, so a parent wins over
    // a descendant with the same keys.
    for (auto const& accelerator : element->KeyboardAccelerators()) {
        if (accelerator && accelerator->IsEnabled() && accelerator->Key() == key && accelerator->Modifiers() == modifiers) {
            match = { element, accelerator };
            return true;
        }
    }
    for (auto const& child : element->ChildElements()) {
        if (FindAccelerator(child, key, modifiers, match))
            return true;
    }
    return false;
}

} // namespace

bool Window::ProcessKeyboardAccelerator(system::VirtualKey key, system::VirtualKeyModifiers modifiers)
{
    // Holds shared pointers, so element and accelerator survive a handler that takes them out of
    // the tree.
    AcceleratorMatch match;
    if (!FindAccelerator(_content, key, modifiers, match))
        return false;
    auto const button = std::dynamic_pointer_cast<controls::primitives::ButtonBase>(match.element);
    // A disabled control still uses up the shortcut: the result is true, but there is no focus
    // change, no Invoked and no search for another match.
    if (auto const control = std::dynamic_pointer_cast<controls::Control>(match.element); control && !control->IsEnabled())
        return true;
    // Like a click: the focus moves first, so a text box writes back before the command runs.
    match.element->Focus(FocusState::Keyboard);
    if (match.accelerator->RaiseInvoked(match.element))
        return true;
    if (button)
        button->OnClick();
    return true;
}

} // namespace platform::xaml
