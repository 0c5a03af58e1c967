#pragma once

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <vector>

/// A growable array with signed indices, which can remove an element by moving the last into its place. Saved games
/// and network peers depend on the order which that leaves. It converts to a std::span. Indices are not checked.
template <class T> class tArray
{
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    tArray() = default;
    tArray(std::initializer_list<T> elements) : m_Elements(elements) {}
    tArray(std::vector<T> elements) : m_Elements(std::move(elements)) {}

    /// An empty array with room for that many elements.
    explicit tArray(int capacity) { SetCapacity(capacity); }

    int GetCount() const { return static_cast<int>(m_Elements.size()); }
    bool IsEmpty() const { return m_Elements.empty(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }

    decltype(auto) operator[](int index) { return m_Elements[index]; }
    decltype(auto) operator[](int index) const { return m_Elements[index]; }
    decltype(auto) GetAt(int index) const { return m_Elements[index]; }
    void SetAt(int index, T element) { m_Elements[index] = std::move(element); }
    decltype(auto) GetLast() { return m_Elements.back(); }
    decltype(auto) GetLast() const { return m_Elements.back(); }

    /// Appends, and returns the new element.
    decltype(auto) Add(T element)
    {
        MakeRoomForOne();
        return m_Elements.emplace_back(std::move(element));
    }

    void InsertAt(int index, T element)
    {
        MakeRoomForOne();
        m_Elements.insert(begin() + index, std::move(element));
    }

    /// The index of the first equal element, or -1.
    template <class U> int Find(const U& element) const
    {
        const auto found = std::find(begin(), end(), element);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    template <class U> bool Contains(const U& element) const { return Find(element) >= 0; }

    /// Without keepOrder the last element takes the place of the removed one.
    void RemoveAt(int index, bool keepOrder)
    {
        assert(IsValidIndex(index));

        // Destroyed last, so that its destructor finds the array in order.
        [[maybe_unused]] const T removed = std::move(m_Elements[index]);
        if (keepOrder)
            std::move(begin() + index + 1, end(), begin() + index);
        else if (index != GetCount() - 1)
            m_Elements[index] = std::move(m_Elements.back());
        m_Elements.pop_back();
    }

    /// Removes the first equal element; false if there is none.
    template <class U> bool Remove(const U& element, bool keepOrder)
    {
        const int index = Find(element);
        if (index >= 0)
            RemoveAt(index, keepOrder);
        return index >= 0;
    }

    /// Keeps the order of the rest, and returns how many went.
    template <class Predicate> int RemoveIf(Predicate predicate)
    {
        return static_cast<int>(std::erase_if(m_Elements, predicate));
    }

    /// RemoveAll keeps the storage; Free releases it.
    void RemoveAll() { m_Elements.clear(); }
    void Free() { m_Elements = std::vector<T>(); }

    /// New elements are zero, or default-constructed.
    void SetSize(int count)
    {
        m_Elements.reserve(count);
        m_Elements.resize(count);
    }

    int GetCapacity() const { return static_cast<int>(m_Elements.capacity()); }

    /// Drops the elements that no longer fit.
    void SetCapacity(int capacity)
    {
        if (capacity < GetCount())
            m_Elements.erase(begin() + capacity, end());
        if (capacity < GetCapacity())
            m_Elements.shrink_to_fit();
        m_Elements.reserve(capacity);
    }

    /// The number of slots by which a full array grows.
    int GetGrowStep() const { return std::max(MIN_GROW_STEP, GetCapacity() / 4); }

    iterator begin() { return m_Elements.begin(); }
    iterator end() { return m_Elements.end(); }
    const_iterator begin() const { return m_Elements.begin(); }
    const_iterator end() const { return m_Elements.end(); }
    size_t size() const { return m_Elements.size(); }
    bool empty() const { return m_Elements.empty(); }
    T* data() { return m_Elements.data(); }
    const T* data() const { return m_Elements.data(); }

    friend bool operator==(const tArray& left, const tArray& right) { return left.m_Elements == right.m_Elements; }

private:
    static constexpr int MIN_GROW_STEP = 32;

    void MakeRoomForOne()
    {
        if (GetCount() == GetCapacity())
            m_Elements.reserve(m_Elements.capacity() + GetGrowStep());
    }

    std::vector<T> m_Elements;
};
