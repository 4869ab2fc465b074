/*
 * Keeps an ordered list of children in step with the parent links of its owner. Insertions funnel
 * into InsertAt and single removals into RemoveAt, while Clear empties the list in one go. On each
 * path the list changes first, the owner then attaches or detaches the element, and Changed is
 * raised last, when both sides agree.
 */
#include "UIElementCollection.h"

#include "../foundation/Exceptions.h"

#include <algorithm>

namespace platform::xaml {

namespace {

void RequireIndex(std::uint32_t index, std::size_t size)
{
    if (index >= size)
        throw foundation::ArgumentOutOfRangeException("The index is past the end of the collection.", "index");
}

} // namespace

std::shared_ptr<UIElement> UIElementCollection::GetAt(std::uint32_t index) const
{
    RequireIndex(index, _items.size());
    return _items[index];
}

bool UIElementCollection::IndexOf(std::shared_ptr<UIElement> const& element, std::uint32_t& index) const
{
    // Compares pointers, so it looks for the same object; index is left untouched when there is no
    // match.
    auto const found = std::find(_items.begin(), _items.end(), element);
    if (found == _items.end())
        return false;
    index = static_cast<std::uint32_t>(found - _items.begin());
    return true;
}

void UIElementCollection::Append(std::shared_ptr<UIElement> element)
{
    InsertAt(Size(), std::move(element));
}

void UIElementCollection::InsertAt(std::uint32_t index, std::shared_ptr<UIElement> element)
{
    if (!element)
        throw foundation::ArgumentNullException("element");
    // An index equal to the size is allowed and appends: with 3 items, 3 is accepted and 4 throws.
    if (index > _items.size())
        throw foundation::ArgumentOutOfRangeException("The index is past the end of the collection.", "index");
    if (element->ParentElement().get() == &_owner)
        throw foundation::InvalidOperationException("Element is already a child of this element.");
    // Checked before it is listed, so a refusal leaves the list as it was;
    // listed before it goes live, so its Loading handlers find it there.
    _owner.CheckChild(element);
    _items.insert(_items.begin() + index, element);
    _owner.AttachChild(element);
    _changed(Change::Inserted, index);
}

void UIElementCollection::RemoveAt(std::uint32_t index)
{
    RequireIndex(index, _items.size());
    // This copy keeps the element alive after the erase, until DetachChild and the handlers have
    // run.
    auto const element = _items[index];
    _items.erase(_items.begin() + index);
    _owner.DetachChild(element);
    _changed(Change::Removed, index);
}

bool UIElementCollection::Remove(std::shared_ptr<UIElement> const& element)
{
    std::uint32_t index = 0;
    if (!IndexOf(element, index))
        return false;
    RemoveAt(index);
    return true;
}

void UIElementCollection::Clear()
{
    // Empties the member before the first detach, so code run by DetachChild meets an empty
    // collection and cannot disturb this loop.
    auto const items = std::exchange(_items, {});
    for (auto const& element : items)
        _owner.DetachChild(element);
    if (!items.empty())
        _changed(Change::Reset, 0);
}

} // namespace platform::xaml
