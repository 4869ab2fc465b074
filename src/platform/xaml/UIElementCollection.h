#pragma once

#include "UIElement.h"

#include "../foundation/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::xaml {

// The ordered children of an element (a panel's children, a command bar's
// commands). Adding makes the owner the child's parent, so an element that
// already has a parent is refused with an InvalidOperationException; removing
// clears it. Null elements are refused with an ArgumentNullException.
// Changed is raised after every change, so a view of the collection can
// follow it.
class UIElementCollection {
public:
    enum class Change { Inserted, Removed, Reset };
    using ChangedHandler = std::function<void(Change change, std::uint32_t index)>;

    explicit UIElementCollection(UIElement& owner)
        : _owner(owner)
    {
    }
    UIElementCollection(UIElementCollection const&) = delete;
    UIElementCollection& operator=(UIElementCollection const&) = delete;

    std::uint32_t Size() const { return static_cast<std::uint32_t>(_items.size()); }
    // An index past the end is an ArgumentOutOfRangeException.
    std::shared_ptr<UIElement> GetAt(std::uint32_t index) const;
    bool IndexOf(std::shared_ptr<UIElement> const& element, std::uint32_t& index) const;

    void Append(std::shared_ptr<UIElement> element);
    void InsertAt(std::uint32_t index, std::shared_ptr<UIElement> element);
    void RemoveAt(std::uint32_t index);
    // Removes the element when it is in the collection; returns whether it was.
    bool Remove(std::shared_ptr<UIElement> const& element);
    void Clear();

    foundation::EventToken Changed(ChangedHandler handler) { return _changed.Add(std::move(handler)); }
    void Changed(foundation::EventToken token) { _changed.Remove(token); }

    std::vector<std::shared_ptr<UIElement>> const& Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    UIElement& _owner;
    std::vector<std::shared_ptr<UIElement>> _items;
    foundation::Event<Change, std::uint32_t> _changed;
};

} // namespace platform::xaml
