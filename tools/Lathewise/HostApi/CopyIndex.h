#pragma once

#include <algorithm>
#include <optional>
#include <unordered_map>

/// Finds the exact copy of a new item among earlier ones, which are kept as numbers under their hashes (see
/// `cValueHash`). The earlier items must be no copies of each other.
class cCopyIndex
{
public:
    /// The earlier item of this hash that `isCopy` takes for a copy of the new one.
    template <typename Predicate> std::optional<int> Find(size_t hash, Predicate isCopy) const
    {
        const auto [first, end] = m_Items.equal_range(hash);
        const auto found = std::find_if(first, end, [&](const auto& item) { return isCopy(item.second); });
        return found == end ? std::nullopt : std::optional<int>(found->second);
    }

    void Add(size_t hash, int item) { m_Items.emplace(hash, item); }

private:
    std::unordered_multimap<size_t, int> m_Items;
};
