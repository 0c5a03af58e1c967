#pragma once

#include "COMMON/Datatypes/IndexedArray.h"
#include "COMMON/Datatypes/StringHelper.h"

#include <iterator>
#include <memory>
#include <memory_resource>
#include <vector>

/// Owns objects that have a GetName, in the order they were added and at addresses that never change.
/// Names may repeat, and the case of ASCII letters does not count in them.
template <typename T> class tNamedList
{
    /// The memory goes back with the arena that it came from.
    struct cDestroyOnly
    {
        void operator()(T* element) const { element->~T(); }
    };
    using cSlots = std::pmr::vector<std::unique_ptr<T, cDestroyOnly>>;

public:
    template <typename Element> class tIterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = T;
        using pointer = Element*;
        using reference = Element&;

        tIterator() = default;
        explicit tIterator(typename cSlots::const_iterator slot) : m_Slot(slot) {}

        Element& operator*() const { return **m_Slot; }
        Element* operator->() const { return m_Slot->get(); }
        tIterator& operator++() { return *this = tIterator(m_Slot + 1); }
        tIterator operator++(int) { return tIterator(m_Slot++); }
        bool operator==(const tIterator&) const = default;

    private:
        typename cSlots::const_iterator m_Slot;
    };

    /// The arena must outlive the list.
    explicit tNamedList(std::pmr::monotonic_buffer_resource& arena) : m_Slots(&arena) {}

    auto begin() const { return tIterator<const T>(m_Slots.begin()); }
    auto end() const { return tIterator<const T>(m_Slots.end()); }
    auto begin() { return tIterator<T>(m_Slots.begin()); }
    auto end() { return tIterator<T>(m_Slots.end()); }

    int GetCount() const { return static_cast<int>(m_Slots.size()); }
    bool IsEmpty() const { return m_Slots.empty(); }

    const T& operator[](int index) const { return *m_Slots.at(index); }
    T& operator[](int index) { return *m_Slots.at(index); }

    /// The first of that name, or null.
    const T* Find(std::string_view name) const { return Search(name); }
    T* Find(std::string_view name) { return Search(name); }

    void Reserve(size_t count) { m_Slots.reserve(count); }

    /// Destroys every element; their memory stays with the arena until it goes.
    void Clear()
    {
        m_Slots.clear();
        m_Index.reset();
    }

    template <typename... Args> T& Emplace(Args&&... arguments)
    {
        void* memory = m_Slots.get_allocator().allocate_bytes(sizeof(T), alignof(T));
        typename cSlots::value_type element(new (memory) T(std::forward<Args>(arguments)...));
        return *m_Slots.emplace_back(std::move(element));
    }

    bool operator==(const tNamedList& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    /// Most lists are short and many are only ever walked, so an index waits until a long one is searched.
    static constexpr int LONGEST_WITHOUT_INDEX = 32;

    T* Search(std::string_view name) const
    {
        if (GetCount() > LONGEST_WITHOUT_INDEX)
            return SearchIndex(name);

        for (const auto& element : m_Slots)
        {
            if (StringEqualsNoCase(element->GetName(), name))
                return element.get();
        }
        return nullptr;
    }

    T* SearchIndex(std::string_view name) const
    {
        if (!m_Index)
            m_Index = std::make_unique<tNamedIndex<T*>>();
        for (int i = m_Index->GetCount(); i < GetCount(); ++i)
            m_Index->Add(StringToUpper(m_Slots[i]->GetName()), m_Slots[i].get());

        return m_Index->Get(StringToUpper(name));
    }

    cSlots m_Slots;
    mutable std::unique_ptr<tNamedIndex<T*>> m_Index;
};
