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
        m_Duplicates.emplace(id, &product);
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
        const auto [first, end] = m_Duplicates.equal_range(id);
        if (const auto held =
                std::find_if(first, end, [&](const auto& duplicate) { return duplicate.second == &product; });
            held != end)
            m_Duplicates.erase(held);
        return;
    }

    cProduct*& entry = page->m_Products[EntryOf(id)];
    // The first that came of that identifier.
    if (const auto heir = m_Duplicates.lower_bound(id); heir != m_Duplicates.end() && heir->first == id)
    {
        entry = heir->second;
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

    const auto [from, end] = m_Duplicates.equal_range(id);
    for (auto duplicate = from; duplicate != end; ++duplicate)
    {
        if (duplicate->second->m_Slot < first->m_Slot)
            first = duplicate->second;
    }
    return first;
}

bool cProductIndex::Holds(const cProduct& product) const
{
    const cPage* page = FindPage(product.GetID());
    if (page && page->m_Products[EntryOf(product.GetID())] == &product)
        return true;
    const auto [first, end] = m_Duplicates.equal_range(product.GetID());
    return std::any_of(first, end, [&](const auto& duplicate) { return duplicate.second == &product; });
}

cProductIndex::cPage* cProductIndex::FindPage(int id) const
{
    const auto& pages = m_Pages[ClassOfEntityID(id)];
    return PageOf(id) < pages.size() ? pages[PageOf(id)].get() : nullptr;
}
