#include "COMMON/Factory/ProductIndex.h"

#include <algorithm>

void cProductIndex::Add(cProduct& product)
{
    const int id = product.GetID();
    auto& pages = m_Pages[ClassOfEntityID(id)];
    pages.resize(std::max(pages.size(), PageOf(id) + 1));

    std::unique_ptr<cPage>& page = pages[PageOf(id)];
    if (!page)
        page = std::make_unique<cPage>();

    cProduct*& entry = page->m_Products[EntryOf(id)];
    if (entry)
    {
        m_Duplicates.push_back(&product);
        return;
    }
    entry = &product;
    ++page->m_Count;
}

void cProductIndex::Remove(const cProduct& product)
{
    const int id = product.GetID();
    cPage* page = FindPage(id);
    if (!page || page->m_Products[EntryOf(id)] != &product)
    {
        std::erase(m_Duplicates, &product);
        return;
    }

    cProduct*& entry = page->m_Products[EntryOf(id)];
    if (const auto heir = std::ranges::find(m_Duplicates, id, &cProduct::GetID); heir != m_Duplicates.end())
    {
        entry = *heir;
        m_Duplicates.erase(heir);
        return;
    }

    entry = nullptr;
    // The newest page stays even when it empties: short-lived products such as shots come and go on it one at a
    // time, and would otherwise make and clear a page for nearly each of them.
    auto& pages = m_Pages[ClassOfEntityID(id)];
    if (--page->m_Count == 0 && PageOf(id) + 1 < pages.size())
        pages[PageOf(id)].reset();
}

cProduct* cProductIndex::Find(int id) const
{
    const cPage* page = FindPage(id);
    cProduct* first = page ? page->m_Products[EntryOf(id)] : nullptr;
    if (!first)
        return nullptr;

    for (cProduct* other : m_Duplicates)
    {
        if (other->GetID() == id && other->m_Slot < first->m_Slot)
            first = other;
    }
    return first;
}

bool cProductIndex::Holds(const cProduct& product) const
{
    const cPage* page = FindPage(product.GetID());
    return (page && page->m_Products[EntryOf(product.GetID())] == &product) ||
           std::ranges::find(m_Duplicates, &product) != m_Duplicates.end();
}

cProductIndex::cPage* cProductIndex::FindPage(int id) const
{
    const auto& pages = m_Pages[ClassOfEntityID(id)];
    return PageOf(id) < pages.size() ? pages[PageOf(id)].get() : nullptr;
}
