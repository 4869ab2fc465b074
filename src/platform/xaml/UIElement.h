#pragma once

#include "DependencyObject.h"
#include "DragEventArgs.h"
#include "DragStartingEventArgs.h"
#include "FocusState.h"
#include "RoutedEventArgs.h"
#include "Visibility.h"

#include "../foundation/Event.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::xaml::input {
class DragInput;
class FocusManager;
class KeyboardAccelerator;
class UserInput;
} // namespace platform::xaml::input

namespace platform::xaml {

using DragEventHandler
    = std::function<void(foundation::IInspectable const& sender, std::shared_ptr<DragEventArgs> const& e)>;
using DragStartingEventHandler
    = std::function<void(std::shared_ptr<class UIElement> const& sender, std::shared_ptr<DragStartingEventArgs> const& e)>;

// An element of a tree: at most one parent, which holds it; input events;
// keyboard accelerators; and the "live" state of being inside a window's
// content or a shown dialog. Used on its dispatcher's thread only.
class UIElement : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.UIElement", DependencyObject)

    UIElement();

    static std::shared_ptr<DependencyProperty> const& VisibilityProperty();
    static std::shared_ptr<DependencyProperty> const& AllowDropProperty();
    static std::shared_ptr<DependencyProperty> const& IsHitTestVisibleProperty();
    static std::shared_ptr<DependencyProperty> const& OpacityProperty();

    xaml::Visibility Visibility() const { return GetValueAs<xaml::Visibility>(VisibilityProperty()); }
    void Visibility(xaml::Visibility value) { SetValueAs(VisibilityProperty(), value); }
    bool AllowDrop() const { return GetValueAs<bool>(AllowDropProperty()); }
    void AllowDrop(bool value) { SetValueAs(AllowDropProperty(), value); }
    bool IsHitTestVisible() const { return GetValueAs<bool>(IsHitTestVisibleProperty()); }
    void IsHitTestVisible(bool value) { SetValueAs(IsHitTestVisibleProperty(), value); }
    double Opacity() const { return GetValueAs<double>(OpacityProperty()); }
    void Opacity(double value) { SetValueAs(OpacityProperty(), value); }

    // The shortcuts that invoke this element; searched by Window::ProcessKeyboardAccelerator.
    std::vector<std::shared_ptr<input::KeyboardAccelerator>>& KeyboardAccelerators() { return _keyboardAccelerators; }
    std::vector<std::shared_ptr<input::KeyboardAccelerator>> const& KeyboardAccelerators() const
    {
        return _keyboardAccelerators;
    }

    // Focus. Only an enabled, visible control can take it; Focus returns
    // whether it has it afterwards. Moving focus raises LostFocus on the element
    // that had it before GotFocus on the new one.
    bool Focus(xaml::FocusState value);
    xaml::FocusState FocusState() const { return _focusState; }

    foundation::EventToken LostFocus(RoutedEventHandler handler) { return _lostFocus.Add(std::move(handler)); }
    void LostFocus(foundation::EventToken token) { _lostFocus.Remove(token); }
    foundation::EventToken GotFocus(RoutedEventHandler handler) { return _gotFocus.Add(std::move(handler)); }
    void GotFocus(foundation::EventToken token) { _gotFocus.Remove(token); }

    foundation::EventToken DragEnter(DragEventHandler handler) { return _dragEnter.Add(std::move(handler)); }
    void DragEnter(foundation::EventToken token) { _dragEnter.Remove(token); }
    foundation::EventToken DragOver(DragEventHandler handler) { return _dragOver.Add(std::move(handler)); }
    void DragOver(foundation::EventToken token) { _dragOver.Remove(token); }
    foundation::EventToken DragLeave(DragEventHandler handler) { return _dragLeave.Add(std::move(handler)); }
    void DragLeave(foundation::EventToken token) { _dragLeave.Remove(token); }
    foundation::EventToken Drop(DragEventHandler handler) { return _drop.Add(std::move(handler)); }
    void Drop(foundation::EventToken token) { _drop.Remove(token); }
    foundation::EventToken DragStarting(DragStartingEventHandler handler) { return _dragStarting.Add(std::move(handler)); }
    void DragStarting(foundation::EventToken token) { _dragStarting.Remove(token); }

    // The tree. The parent is held weakly; an element is held by its parent.
    std::shared_ptr<UIElement> ParentElement() const { return _parent.lock(); }
    // The children this element holds (content, panel children, commands), in order.
    virtual std::vector<std::shared_ptr<UIElement>> ChildElements() const { return {}; }
    // What the element shows: the template's root (for a templated control),
    // then the children. The live state and the theme follow this tree.
    std::vector<std::shared_ptr<UIElement>> VisualChildren() const;

    // Live: part of a window's content or of a shown dialog. Entering raises
    // Loading on each element, parents before children, then Loaded the same
    // way; leaving raises Unloaded. A child added to a live element enters at
    // once. Window and ContentDialog call these; the desktop backend need not.
    bool IsLoaded() const { return _liveState != LiveState::Out; }
    void EnterLiveTree();
    void LeaveLiveTree();

protected:
    // Refuses (InvalidOperationException) a child that has another parent, or
    // that is this element or one of its ancestors.
    void CheckChild(std::shared_ptr<UIElement> const& child) const;
    // Makes this element the child's parent. A child that has another parent
    // is an InvalidOperationException; a null child is allowed and ignored.
    void AttachChild(std::shared_ptr<UIElement> const& child);
    // Clears the child's parent when it is this element.
    void DetachChild(std::shared_ptr<UIElement> const& child);

    virtual std::shared_ptr<UIElement> TemplateRootElement() const { return nullptr; }
    virtual void OnLoading() { }
    virtual void OnLoaded() { }
    virtual void OnUnloaded() { }
    // Whether Focus may give this element the focus.
    virtual bool CanTakeFocus() const { return false; }

private:
    friend class input::DragInput;
    friend class input::FocusManager;
    friend class input::UserInput;
    friend class UIElementCollection;

    enum class LiveState { Out, Loading, Loaded };
    void RaiseLoadingPass();
    void RaiseLoadedPass();

    void SetFocusState(xaml::FocusState value) { _focusState = value; }
    void RaiseLostFocus();
    void RaiseGotFocus();

    std::weak_ptr<UIElement> _parent;
    LiveState _liveState = LiveState::Out;
    xaml::FocusState _focusState = xaml::FocusState::Unfocused;
    std::vector<std::shared_ptr<input::KeyboardAccelerator>> _keyboardAccelerators;

    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _lostFocus;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _gotFocus;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const&> _dragEnter;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const&> _dragOver;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const&> _dragLeave;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<DragEventArgs> const&> _drop;
    foundation::Event<std::shared_ptr<UIElement> const&, std::shared_ptr<DragStartingEventArgs> const&> _dragStarting;
};

} // namespace platform::xaml
