/*
 * Keeps the parent links of the element tree consistent and carries the live state and focus
 * events through it. Attaching checks the child, sets its parent link and, under a live parent,
 * runs a Loading pass and then a Loaded pass down the visual tree; detaching clears the link and
 * sends Unloaded down the same tree. Each pass first tests the element's live state, so it skips
 * one that a handler has already moved on.
 */
#include "UIElement.h"

#include "input/FocusManager.h"

#include "../foundation/Exceptions.h"

namespace platform::xaml {

namespace {

struct UIElementProperties {
    std::shared_ptr<DependencyProperty> Visibility;
    std::shared_ptr<DependencyProperty> AllowDrop;
    std::shared_ptr<DependencyProperty> IsHitTestVisible;
    std::shared_ptr<DependencyProperty> Opacity;
};

UIElementProperties const& Properties()
{
    static UIElementProperties const properties {
        RegisterProperty<xaml::Visibility, UIElement>("Visibility", xaml::Visibility::Visible),
        RegisterProperty<bool, UIElement>("AllowDrop", false),
        RegisterProperty<bool, UIElement>("IsHitTestVisible", true),
        RegisterProperty<double, UIElement>("Opacity", 1.0),
    };
    return properties;
}

} // namespace

std::shared_ptr<DependencyProperty> const& UIElement::VisibilityProperty() { return Properties().Visibility; }
std::shared_ptr<DependencyProperty> const& UIElement::AllowDropProperty() { return Properties().AllowDrop; }
std::shared_ptr<DependencyProperty> const& UIElement::IsHitTestVisibleProperty() { return Properties().IsHitTestVisible; }
std::shared_ptr<DependencyProperty> const& UIElement::OpacityProperty() { return Properties().Opacity; }

UIElement::UIElement()
{
    Properties();
}

bool UIElement::Focus(xaml::FocusState value)
{
    if (value == xaml::FocusState::Unfocused)
        throw foundation::ArgumentException("An element cannot be focused as Unfocused.", "value");
    return input::FocusManager::MoveFocusTo(std::static_pointer_cast<UIElement>(shared_from_this()), value);
}

void UIElement::RaiseLostFocus()
{
    auto self = shared_from_this();
    _lostFocus(self, std::make_shared<RoutedEventArgs>(self));
}

void UIElement::RaiseGotFocus()
{
    auto self = shared_from_this();
    _gotFocus(self, std::make_shared<RoutedEventArgs>(self));
}

std::vector<std::shared_ptr<UIElement>> UIElement::VisualChildren() const
{
    auto children = ChildElements();
    if (auto root = TemplateRootElement())
        children.insert(children.begin(), std::move(root));
    return children;
}

void UIElement::CheckChild(std::shared_ptr<UIElement> const& child) const
{
    if (!child)
        return;
    auto const current = child->_parent.lock();
    if (current.get() == this)
        return;
    if (current)
        throw foundation::InvalidOperationException("Element is already the child of another element.");
    if (child.get() == this)
        throw foundation::InvalidOperationException("An element cannot be its own child.");
    // A child with another parent was refused above, so only the root of this tree can match. With
    // A over B over C, adding A to C walks from B to A and throws.
    for (auto ancestor = _parent.lock(); ancestor; ancestor = ancestor->_parent.lock()) {
        if (ancestor == child)
            throw foundation::InvalidOperationException("An element cannot be a child of its own descendant.");
    }
}

void UIElement::AttachChild(std::shared_ptr<UIElement> const& child)
{
    CheckChild(child);
    if (!child || child->_parent.lock().get() == this)
        return;
    // This link is weak, so the derived class must store the child itself to keep it alive.
    child->_parent = std::static_pointer_cast<UIElement>(shared_from_this());
    // IsLoaded is already true during the Loading pass, so a child attached by a Loading handler
    // gets both its events at once, before this element's Loaded.
    if (IsLoaded())
        child->EnterLiveTree();
}

void UIElement::DetachChild(std::shared_ptr<UIElement> const& child)
{
    if (!child || child->_parent.lock().get() != this)
        return;
    // Cleared first, so Unloaded handlers find no parent on the removed child, while its
    // descendants keep theirs.
    child->_parent.reset();
    child->LeaveLiveTree();
}

void UIElement::EnterLiveTree()
{
    if (_liveState != LiveState::Out)
        return;
    // Loading reaches the whole tree before any Loaded, so a Loaded handler
    // finds every element's Loading work done.
    auto const self = shared_from_this(); // a handler may drop the last other owner
    RaiseLoadingPass();
    RaiseLoadedPass();
}

void UIElement::RaiseLoadingPass()
{
    if (_liveState != LiveState::Out)
        return;
    // Set before the handlers run, so a nested call on this element stops at the test above.
    _liveState = LiveState::Loading;
    OnLoading();
    // VisualChildren returns a new list, so handlers may add or remove children during the loop,
    // and each child stays alive until it ends.
    for (auto const& child : VisualChildren())
        child->RaiseLoadingPass();
}

void UIElement::RaiseLoadedPass()
{
    // An element that a Loading handler detached is Out again and gets no Loaded.
    if (_liveState != LiveState::Loading)
        return;
    _liveState = LiveState::Loaded;
    OnLoaded();
    for (auto const& child : VisualChildren())
        child->RaiseLoadedPass();
}

void UIElement::LeaveLiveTree()
{
    if (_liveState == LiveState::Out)
        return;
    auto const self = shared_from_this();
    // Set before focus moves and handlers run, so they read IsLoaded as false and a nested call
    // returns early.
    _liveState = LiveState::Out;
    if (_focusState != xaml::FocusState::Unfocused && input::FocusManager::GetFocusedElement() == self)
        input::FocusManager::MoveFocusTo(nullptr, xaml::FocusState::Unfocused);
    OnUnloaded();
    for (auto const& child : VisualChildren())
        child->LeaveLiveTree();
}

} // namespace platform::xaml
