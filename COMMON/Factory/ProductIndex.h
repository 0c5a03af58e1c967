#pragma once

#include "COMMON/Factory/Product.h"

#include <array>
#include <map>

/// Finds filed products by identifier in constant time. Sequence numbers lie close together, so they index a table
/// directly, of which only the pages in use exist.
class cProductIndex
{
public:
    void Add(cProduct& product);

    /// Does nothing for a product that it lacks.
    void Remove(const cProduct& product);

    /// Null if there is none. Of several, the one that a walk of the holder meets first.
    cProduct* Find(int id) const;

    /// Whether it holds this product, also when another has its identifier.
    bool Holds(const cProduct& product) const;

private:
    static constexpr uint32_t PAGE_LENGTH = 1024;

    struct cPage
    {
        std::array<cProduct*, PAGE_LENGTH> m_Products{};
        int m_Count = 0;
    };

    static size_t PageOf(int id) { return SequenceOfEntityID(id) / PAGE_LENGTH; }
    static size_t EntryOf(int id) { return SequenceOfEntityID(id) % PAGE_LENGTH; }
    cPage* FindPage(int id) const;

    std::array<std::vector<std::unique_ptr<cPage>>, PRODUCT_CLASS_COUNT> m_Pages;

    /// Products whose entry another has taken, by identifier, each identifier's in the order in which they came: as
    /// when those of an earlier mission are loaded, or a saved game is revived beside the running one, which may hold
    /// every identifier twice.
    std::multimap<int, cProduct*> m_Duplicates;
};
