#pragma once

#include "COMMON/Datatypes/MultiKeyHashMap.h"

class cProduct;

/// One class in the tree of cProductHolder, with the products of exactly that class.
struct cProductNode
{
    /// From upper-case string keys to products.
    struct cKeyMap : tMultiKeyHashMap<cProduct*>
    {
        using tMultiKeyHashMap::EntriesNear;
    };

    /// Null for an empty slot, and beyond the last.
    cProduct* GetAt(size_t slot) const { return slot < m_Products.size() ? m_Products[slot] : nullptr; }

    void AddChild(cProductNode& child);

    /// The next node of the tree under `top`, parents before their children; null after the last.
    const cProductNode* GetNextUnder(const cProductNode& top) const;

    int m_ClassID = 0;
    cProductNode* m_Parent = nullptr;
    cProductNode* m_FirstChild = nullptr;
    cProductNode* m_NextSibling = nullptr; ///< By ascending class identifier, however they were registered.

    std::vector<cProduct*> m_Products; ///< In the order of filing. One that is removed leaves its slot empty.
    cKeyMap m_Keys;
};
