/*
 * Keeps shared pointers to elements in a vector, as a list that can change and as a read-only
 * view. Methods that take an index check it before touching the vector, so a bad one throws and
 * changes nothing. GetView copies the pointers, not the elements: later changes to the list don't
 * reach the view, while a change inside an element shows in both. Neither class locks.
 */
#pragma once

#include "../Exceptions.h"
#include "../Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::foundation::collections {

namespace detail {

template<class Element>
Type const& ListType(char const* kind)
{
    static Type const type(std::string("Windows.Foundation.Collections.") + kind + "`1<" + Element::StaticType().FullName() + ">",
        &Object::StaticType());
    return type;
}

inline void CheckIndex(std::uint32_t index, std::size_t size)
{
    // For a size of 3, index 2 passes and 3 throws; for an empty list every index throws. A
    // caller's -1 arrives as 4294967295 and fails too.
    if (index >= size)
        throw ArgumentOutOfRangeException("Index was out of range.", "index");
}

} // namespace detail

// A read-only list of objects, itself an object (it travels as a command's parameter).
template<class Element>
class IVectorView final : public Object {
public:
    static Type const& StaticType() { return detail::ListType<Element>("IVectorView"); }
    Type const& GetType() const override { return StaticType(); }

    IVectorView() = default;
    explicit IVectorView(std::vector<std::shared_ptr<Element>> items)
        : _items(std::move(items))
    {
    }

    std::uint32_t Size() const { return static_cast<std::uint32_t>(_items.size()); }
    // Out of range is an ArgumentOutOfRangeException.
    std::shared_ptr<Element> const& GetAt(std::uint32_t index) const
    {
        detail::CheckIndex(index, _items.size());
        return _items[index];
    }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    // Const, so references from GetAt and iterators stay valid as long as the view lives.
    std::vector<std::shared_ptr<Element>> const _items;
};

// A list of objects that its holders may change.
template<class Element>
class IVector final : public Object {
public:
    static Type const& StaticType() { return detail::ListType<Element>("IVector"); }
    Type const& GetType() const override { return StaticType(); }

    IVector() = default;
    explicit IVector(std::vector<std::shared_ptr<Element>> items)
        : _items(std::move(items))
    {
    }

    std::uint32_t Size() const { return static_cast<std::uint32_t>(_items.size()); }
    // The reference points into the vector, and inserting, removing or clearing can invalidate it.
    // Copy the pointer before changing the list.
    std::shared_ptr<Element> const& GetAt(std::uint32_t index) const
    {
        detail::CheckIndex(index, _items.size());
        return _items[index];
    }
    void SetAt(std::uint32_t index, std::shared_ptr<Element> value)
    {
        detail::CheckIndex(index, _items.size());
        _items[index] = std::move(value);
    }
    void InsertAt(std::uint32_t index, std::shared_ptr<Element> value)
    {
        // The size plus one, since inserting at the end is allowed: with 3 items, index 3 appends
        // and 4 throws.
        detail::CheckIndex(index, _items.size() + 1);
        _items.insert(_items.begin() + index, std::move(value));
    }
    void RemoveAt(std::uint32_t index)
    {
        detail::CheckIndex(index, _items.size());
        _items.erase(_items.begin() + index);
    }
    void Append(std::shared_ptr<Element> value) { _items.push_back(std::move(value)); }
    void Clear() { _items.clear(); }
    // A read-only copy of the list as it is now.
    std::shared_ptr<IVectorView<Element>> GetView() const { return std::make_shared<IVectorView<Element>>(_items); }
    // Changing the list during a loop over it can invalidate these iterators; hold a view from
    // GetView and loop over that instead.
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<std::shared_ptr<Element>> _items;
};

} // namespace platform::foundation::collections
