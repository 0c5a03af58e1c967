#include "game/AI/TargetListHolders.h"

#include <algorithm>

void cTargetListHolders::Add(const cSpaceEntity& entity, cGroupController& holder)
{
    m_Holders[&entity].push_back(&holder);
}

void cTargetListHolders::Remove(const cSpaceEntity& entity, const cGroupController& holder)
{
    const auto found = m_Holders.find(&entity);
    if (found == m_Holders.end())
        return;
    std::vector<cGroupController*>& holders = found->second;
    const auto place = std::ranges::find(holders, &holder);
    if (place == holders.end())
        return;
    *place = holders.back();
    holders.pop_back();
    if (holders.empty())
        m_Holders.erase(found);
}

std::span<cGroupController* const> cTargetListHolders::GetHolders(const cSpaceEntity& entity) const
{
    const auto found = m_Holders.find(&entity);
    if (found == m_Holders.end())
        return {};
    return found->second;
}
