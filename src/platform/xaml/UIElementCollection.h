#pragma once

#include "UIElement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::xaml {

// The ordered children of an element (a panel's children, a command bar's
// commands). Adding makes the owner the child's parent, so an element that
// already has a parent is refused with an InvalidOperationException; removing
// clears it. Null elements are refused with an ArgumentNullException.
class UIElementCollection {
public:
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

    std::vector<std::shared_ptr<UIElement>> const& Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    UIElement& _owner;
    std::vector<std::shared_ptr<UIElement>> _items;
};

} // namespace platform::xaml
