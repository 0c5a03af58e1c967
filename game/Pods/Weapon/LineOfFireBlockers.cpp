#include "game/Pods/Weapon/LineOfFireBlockers.h"

#include "COMMON/Factory/Products.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"

#include <algorithm>
#include <span>

bool cLineOfFireBlockers::ShowBlocked(const line3& ray, const cSpaceEntity& target, const cSpaceEntity& source,
                                      int solarSystemID)
{
    for (size_t i = 0; i < m_Count; ++i)
    {
        // A ship that has gone since is passed over; one that took its identifier is asked like any other.
        const int id = m_IDs[i];
        cSpaceEntity* blocker = FindProductByID<cSpaceEntity>(id);
        if (blocker && cBulletEntity::IsLineOfFireSurelyBlockedBy(ray, *blocker, &target, &source, solarSystemID))
        {
            MoveToFront(i, id);
            return true;
        }
    }
    return false;
}

void cLineOfFireBlockers::Note(const cSpaceEntity& blocker)
{
    const int id = blocker.GetID();
    const auto kept = std::span(m_IDs).first(m_Count);
    const auto found = std::ranges::find(kept, id);
    if (found == kept.end() && m_Count < KEPT)
        ++m_Count;
    MoveToFront(found == kept.end() ? m_Count - 1 : static_cast<size_t>(found - kept.begin()), id);
}

void cLineOfFireBlockers::MoveToFront(size_t index, int id)
{
    std::copy_backward(m_IDs.begin(), m_IDs.begin() + static_cast<std::ptrdiff_t>(index),
                       m_IDs.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    m_IDs[0] = id;
}
