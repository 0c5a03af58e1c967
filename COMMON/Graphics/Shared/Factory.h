#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Datatypes/Ref.h"

/// Makes counted objects from a key, and lists objects under their keys, which are compared exactly.
/// The list holds no references: whoever destroys a listed object removes it.
template <class T, class K> class tFactory
{
public:
    static constexpr int ANY_KIND = -1;

    virtual ~tFactory() = default;

    /// Does not list the new object. A subclass may pick the class by `kind`, and give null for one it lacks.
    virtual tRef<T> Create(const K& key, [[maybe_unused]] int kind)
    {
        if constexpr (std::constructible_from<T, const K&>)
            return MakeRef<T>(key);
        else
            return nullptr;
    }

    /// The first object under that key, or null.
    T* Find(const K& key) const
    {
        const auto entry = std::ranges::find(m_Entries, key, &cEntry::m_Key);
        return entry == m_Entries.end() ? nullptr : entry->m_Object;
    }

    /// The listed object, or else a new one, which is listed.
    tRef<T> GetOrCreate(const K& key, int kind = ANY_KIND)
    {
        if (T* found = Find(key))
            return found;
        tRef<T> created = Create(key, kind);
        if (created)
            Register(created.Get(), key);
        return created;
    }

    void Register(T* object, const K& key) { m_Entries.Add({object, key}); }

    /// Without keepOrder the last entry takes the place of the removed one.
    void RemoveAt(int index, bool keepOrder) { m_Entries.RemoveAt(index, keepOrder); }

    /// Does nothing for an object that is not listed.
    void Remove(const T* object)
    {
        const auto entry = std::ranges::find(m_Entries, object, &cEntry::m_Object);
        if (entry != m_Entries.end())
            RemoveAt(static_cast<int>(entry - m_Entries.begin()), false);
    }

    int GetCount() const { return m_Entries.GetCount(); }
    T* GetAt(int index) const { return m_Entries[index].m_Object; }

private:
    struct cEntry
    {
        T* m_Object;
        K m_Key;
    };

    tArray<cEntry> m_Entries;
};
