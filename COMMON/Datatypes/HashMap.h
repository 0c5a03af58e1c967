#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"

#include <iterator>
#include <memory>
#include <utility>

constexpr int HASH_BUCKET_COUNT = 251;

/// The bucket of a text. Saved games and network peers depend on the order that it gives.
int HashString(std::string_view key, int bucketCount = HASH_BUCKET_COUNT);

/// How a key is handed to a lookup.
template <class Key> using tKeyView = std::conditional_t<std::is_same_v<Key, CString>, std::string_view, Key>;

/// A map from texts or integers to values. It is walked in the same order on every machine: by bucket, and inside a
/// bucket by insertion, where a removal moves the bucket's last entry into the gap. Keys are compared exactly and may
/// repeat; lookups find the first. An entry stays at its address until it is removed.
///
///     for (auto& [name, texture] : textures)
template <class Value, class Key = CString> class tHashMap
{
    template <class Entry> class tIterator;

public:
    using value_type = std::pair<const Key, Value>;
    using iterator = tIterator<value_type>;
    using const_iterator = tIterator<const value_type>;

    tHashMap() = default;
    tHashMap(tHashMap&& other) noexcept { Swap(other); }

    tHashMap(const tHashMap& other)
    {
        for (const auto& [key, value] : other)
            Add(key, value);
    }

    tHashMap& operator=(tHashMap other) noexcept
    {
        Swap(other);
        return *this;
    }

    int GetCount() const { return m_Count; }
    bool IsEmpty() const { return m_Count == 0; }

    /// Adds an entry even if the key is there already.
    Value& Add(Key key, Value value)
    {
        m_Buckets.resize(HASH_BUCKET_COUNT);
        cBucket& bucket = m_Buckets[BucketOf(key)];
        bucket.push_back(std::make_unique<value_type>(std::move(key), std::move(value)));
        ++m_Count;
        return bucket.back()->second;
    }

    /// The key's value, which is added as zero or default-constructed if it is missing.
    Value& GetOrAdd(tKeyView<Key> key)
    {
        Value* value = Find(key);
        return value ? *value : Add(Key(key), Value());
    }

    /// Null if the key is missing.
    Value* Find(tKeyView<Key> key) { return FindValue(key); }
    const Value* Find(tKeyView<Key> key) const { return FindValue(key); }
    bool Contains(tKeyView<Key> key) const { return FindValue(key) != nullptr; }

    /// Throws cItemNotFoundException if the key is missing.
    Value& Get(tKeyView<Key> key) { return RequireValue(key); }
    const Value& Get(tKeyView<Key> key) const { return RequireValue(key); }

    Value GetOr(tKeyView<Key> key, Value otherwise = {}) const
    {
        const Value* value = FindValue(key);
        return value ? *value : otherwise;
    }

    /// False if the key is missing.
    bool Remove(tKeyView<Key> key)
    {
        return RemoveFirst(key, [](const Value&) { return true; });
    }

    void RemoveAll() { tHashMap().Swap(*this); }

    /// The position of the key's entry in a walk of the map, or -1.
    int IndexOf(tKeyView<Key> key) const
    {
        const auto found = std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
        return found == end() ? -1 : static_cast<int>(std::distance(begin(), found));
    }

    /// Throws cItemNotFoundException past the end.
    Value& GetAtIndex(int index) { return EntryAt<cItemNotFoundException>(index).second; }
    const Value& GetAtIndex(int index) const { return EntryAt<cItemNotFoundException>(index).second; }

    /// Throws cKeyNotFoundException past the end.
    const Key& GetKeyAtIndex(int index) const { return EntryAt<cKeyNotFoundException>(index).first; }

    iterator begin() { return iterator(m_Buckets); }
    iterator end() { return {}; }
    const_iterator begin() const { return const_iterator(m_Buckets); }
    const_iterator end() const { return {}; }

protected:
    using cBucket = std::vector<std::unique_ptr<value_type>>;

    std::span<const std::unique_ptr<value_type>> EntriesNear(tKeyView<Key> key) const
    {
        if (m_Buckets.empty())
            return {};
        return m_Buckets[BucketOf(key)];
    }

    template <class Predicate> bool RemoveFirst(tKeyView<Key> key, Predicate accepts)
    {
        if (m_Buckets.empty())
            return false;
        cBucket& bucket = m_Buckets[BucketOf(key)];
        for (auto& entry : bucket)
        {
            if (entry->first != key || !accepts(entry->second))
                continue;
            // Destroyed last, so that its destructor finds the map in order.
            const auto removed = std::move(entry);
            entry.swap(bucket.back());
            bucket.pop_back();
            --m_Count;
            return true;
        }
        return false;
    }

private:
    template <class Entry> class tIterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Entry>;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        tIterator() = default;
        explicit tIterator(std::span<const cBucket> buckets) : m_Rest(buckets) { SkipFinishedBuckets(); }

        Entry& operator*() const { return *m_Rest.front()[m_Index]; }
        Entry* operator->() const { return &**this; }

        tIterator& operator++()
        {
            ++m_Index;
            SkipFinishedBuckets();
            return *this;
        }

        tIterator operator++(int) { return std::exchange(*this, ++tIterator(*this)); }

        bool operator==(const tIterator& other) const
        {
            return m_Rest.size() == other.m_Rest.size() && m_Index == other.m_Index;
        }

    private:
        void SkipFinishedBuckets()
        {
            for (; !m_Rest.empty() && m_Index >= m_Rest.front().size(); m_Index = 0)
                m_Rest = m_Rest.subspan(1);
        }

        std::span<const cBucket> m_Rest;
        size_t m_Index = 0;
    };

    static size_t BucketOf(tKeyView<Key> key)
    {
        if constexpr (std::is_same_v<Key, CString>)
            return HashString(key);
        else
            return static_cast<uint32_t>(key) % HASH_BUCKET_COUNT;
    }

    void Swap(tHashMap& other) noexcept
    {
        m_Buckets.swap(other.m_Buckets);
        std::swap(m_Count, other.m_Count);
    }

    Value* FindValue(tKeyView<Key> key) const
    {
        for (const auto& entry : EntriesNear(key))
        {
            if (entry->first == key)
                return &entry->second;
        }
        return nullptr;
    }

    Value& RequireValue(tKeyView<Key> key) const
    {
        if (Value* value = FindValue(key))
            return *value;
        throw cItemNotFoundException(ToString(key));
    }

    template <class Error> value_type& EntryAt(int index) const
    {
        auto rest = static_cast<size_t>(index);
        for (const cBucket& bucket : m_Buckets)
        {
            if (rest < bucket.size())
                return *bucket[rest];
            rest -= bucket.size();
        }
        throw Error(ToString(index));
    }

    std::vector<cBucket> m_Buckets; ///< None until the first insertion.
    int m_Count = 0;
};
