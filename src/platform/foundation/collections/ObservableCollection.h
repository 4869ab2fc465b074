/*
 * Wraps a vector and raises one event for each insertion, removal or clear, describing it by its
 * items and positions. The vector is altered first and the event raised synchronously afterwards,
 * so a handler that reads the sender sees the new contents. Add goes through Insert, and the
 * bounds checks share one helper that throws before anything has changed.
 */
#pragma once

#include "../Event.h"
#include "../Exceptions.h"
#include "../Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::foundation::collections {

enum class NotifyCollectionChangedAction { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };

// One change of a collection: the items added or removed and where.
template<class T>
struct NotifyCollectionChangedEventArgs {
    NotifyCollectionChangedAction Action = NotifyCollectionChangedAction::Reset;
    std::vector<T> NewItems;
    std::vector<T> OldItems;
    // -1 means no position: a Remove leaves this field at -1, an Add leaves OldStartingIndex at
    // -1, and a Reset leaves both.
    std::int32_t NewStartingIndex = -1;
    std::int32_t OldStartingIndex = -1;
};

// A list that tells its subscribers of every change, on the thread that made
// the change, after the change. Not safe for use from several threads at once.
template<class T>
class ObservableCollection {
public:
    using Handler = std::function<void(ObservableCollection const& sender, NotifyCollectionChangedEventArgs<T> const& e)>;

    ObservableCollection() = default;
    ObservableCollection(ObservableCollection const&) = delete;
    ObservableCollection& operator=(ObservableCollection const&) = delete;

    std::size_t Count() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // Out of range is an ArgumentOutOfRangeException.
    T const& operator[](std::size_t index) const
    {
        CheckIndex(index, _items.size());
        return _items[index];
    }
    // These are the vector's own iterators, so a change made during a loop, even by a handler, can
    // invalidate them.
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    void Add(T item) { Insert(_items.size(), std::move(item)); }

    void Insert(std::size_t index, T item)
    {
        // An index equal to the size is allowed and appends: with 3 items, 0 to 3 pass and 4
        // throws.
        CheckIndex(index, _items.size() + 1);
        // Copied here because the event arguments need the value too; they take the original by
        // move.
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
        NotifyCollectionChangedEventArgs<T> e;
        e.Action = NotifyCollectionChangedAction::Add;
        e.NewItems.push_back(std::move(item));
        e.NewStartingIndex = static_cast<std::int32_t>(index);
        _collectionChanged(*this, e);
    }

    void RemoveAt(std::size_t index)
    {
        CheckIndex(index, _items.size());
        // Taken out before the erase destroys the slot, so handlers still receive the removed
        // item.
        auto item = std::move(_items[index]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        NotifyCollectionChangedEventArgs<T> e;
        e.Action = NotifyCollectionChangedAction::Remove;
        e.OldItems.push_back(std::move(item));
        e.OldStartingIndex = static_cast<std::int32_t>(index);
        _collectionChanged(*this, e);
    }

    void Clear()
    {
        _items.clear();
        // Default arguments already say Reset; the dropped items are not reported.
        _collectionChanged(*this, NotifyCollectionChangedEventArgs<T> {});
    }

    EventToken CollectionChanged(Handler handler) { return _collectionChanged.Add(std::move(handler)); }
    void CollectionChanged(EventToken token) { _collectionChanged.Remove(token); }

private:
    static void CheckIndex(std::size_t index, std::size_t limit)
    {
        if (index >= limit)
            throw ArgumentOutOfRangeException("Index was out of range.", "index");
    }

    std::vector<T> _items;
    Event<ObservableCollection const&, NotifyCollectionChangedEventArgs<T> const&> _collectionChanged;
};

} // namespace platform::foundation::collections
