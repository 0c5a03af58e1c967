#pragma once

#include "COMMON/Datatypes/Singleton.h"

#include <span>
#include <unordered_map>
#include <vector>

class cGroupController;
class cSpaceEntity;

/// For every entity, the group controllers whose weapon target lists (cannon, turret, blaster) hold it: a controller
/// stands here once for each of its lists that holds the entity. The controllers keep it as they change their lists,
/// so that finding who aims at a group costs its attackers and not every group of its solar system.
class cTargetListHolders : public tSingleton<cTargetListHolders>
{
public:
    void Add(const cSpaceEntity& entity, cGroupController& holder);
    /// Takes one place of the controller away; nothing when it holds none.
    void Remove(const cSpaceEntity& entity, const cGroupController& holder);

    /// In no particular order.
    std::span<cGroupController* const> GetHolders(const cSpaceEntity& entity) const;

private:
    std::unordered_map<const cSpaceEntity*, std::vector<cGroupController*>> m_Holders;
};
