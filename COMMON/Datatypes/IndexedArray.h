#pragma once

#include "COMMON/Datatypes/HashMap.h"

#include <unordered_map>

/// Values in the order in which they were added, each under a key. Keys are compared exactly and may repeat; lookups
/// find the first.
template <class Value, class Key = int> class tIndexedArray
{
public:
    int GetCount() const { return static_cast<int>(m_Items.size()); }
    bool IsEmpty() const { return m_Items.empty(); }

    /// Returns the new value's position.
    int Add(Key key, Value value)
    {
        m_Keys.push_back(std::move(key));
        m_Items.push_back(std::move(value));
        UpdateIndex();
        return GetCount() - 1;
    }

    /// The position of the key's value, or -1.
    int FindIndex(tKeyView<Key> key) const
    {
        if (m_Index.empty())
        {
            const auto found = std::find(m_Keys.begin(), m_Keys.end(), key);
            return found == m_Keys.end() ? -1 : static_cast<int>(found - m_Keys.begin());
        }
        const auto found = m_Index.find(key);
        return found == m_Index.end() ? -1 : found->second;
    }

    bool Contains(tKeyView<Key> key) const { return FindIndex(key) >= 0; }

    /// Null if the key is missing.
    Value* Find(tKeyView<Key> key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(tKeyView<Key> key) const
    {
        const int index = FindIndex(key);
        return index < 0 ? nullptr : &m_Items[index];
    }

    /// A copy of the key's value; null, zero or empty if the key is missing.
    Value Get(tKeyView<Key> key) const
    {
        const Value* value = Find(key);
        return value ? *value : Value();
    }

    Value& operator[](int index) { return m_Items[index]; }
    const Value& operator[](int index) const { return m_Items[index]; }
    const Key& GetKeyAt(int index) const { return m_Keys[index]; }

    void RemoveAll() { *this = {}; }

    auto begin() { return m_Items.begin(); }
    auto end() { return m_Items.end(); }
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

private:
    /// Most of these arrays are the items of one small section, where a search beats building an index.
    static constexpr int MAX_COUNT_WITHOUT_INDEX = 16;

    void UpdateIndex()
    {
        if (GetCount() <= MAX_COUNT_WITHOUT_INDEX)
            return;
        for (int i = m_Index.empty() ? 0 : GetCount() - 1; i < GetCount(); ++i)
            m_Index.try_emplace(m_Keys[i], i);
    }

    std::vector<Value> m_Items;
    std::vector<Key> m_Keys;
    std::unordered_map<Key, int, std::hash<Key>, std::equal_to<>> m_Index; ///< Never walked.
};

template <class Value> using tNamedIndex = tIndexedArray<Value, CString>;
