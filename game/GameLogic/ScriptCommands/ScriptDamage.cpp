#include "game/GameLogic/ScriptCommands/ScriptDamage.h"

#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include <algorithm>

namespace
{
constexpr int WHOLE_GROUP = -1;
constexpr int LAST_TARGET_THAT_HARMS_A_GROUP = 2;
constexpr float POD_SHARE_PERCENT = 3;

/// The hull's and the pods' most damage of that per cent of the maximum hit points.
struct cDamage
{
    float m_Hull;
    float m_PodMax;
};

cDamage DamageOf(float maxHP, int percent)
{
    return {maxHP / 100 * static_cast<float>(percent), maxHP / 100 * POD_SHARE_PERCENT};
}

/// Every ship dies in turn, the group looked up again after each death: a death takes the ship out of the group,
/// moving the last into its place, and the last death takes the group too.
void DetonateGroup(cGroup& group, bool leaveWrecks, bool fullSequence)
{
    const int groupID = group.GetID();
    for (cGroup* alive = &group; alive && alive->GetShipCount() > 0; alive = FindProductByID<cGroup>(groupID))
    {
        cShip* ship = alive->GetFirstShip();
        if (fullSequence)
            ship->m_DestructedByScript = true;
        if (!leaveWrecks)
            ship->m_CanMakeWreck = false;
        ship->Death();
    }
}
} // namespace

cScriptDamageEntity::cValues cScriptDamageEntity::Defaults()
{
    return {CString(), 0, WHOLE_GROUP, true, 0};
}

void cScriptDamageEntity::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, wantedPercent, shipNumber, withEffect, target] = values;
    const int percent = std::clamp(wantedPercent, 0, 100);
    if (cGroup* group = FindNamed<cGroup>(identifier))
    {
        const cDamage damage = DamageOf(group->GetMaxHP(), percent);
        if (target < 0 || target > LAST_TARGET_THAT_HARMS_A_GROUP)
            return;
        if (form == eScriptForm::Statement && shipNumber == WHOLE_GROUP)
            group->ScriptDamageHP(damage.m_Hull, 0, damage.m_PodMax, withEffect, nullptr);
        else
            group->ScriptDamageHP2(shipNumber, damage.m_Hull, 0, damage.m_PodMax, withEffect, nullptr);
        return;
    }
    if (cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier))
    {
        const cDamage damage = DamageOf(entity->GetMaxHP(), percent);
        entity->ScriptDamageHP(damage.m_Hull, 0, damage.m_PodMax, withEffect || form == eScriptForm::Function, nullptr);
    }
}

cScriptDestruct::cValues cScriptDestruct::Defaults()
{
    return {CString(), true, false};
}

void cScriptDestruct::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, detonation, wreckCreate] = values;
    if (cGroup* group = FindNamed<cGroup>(identifier))
    {
        if (detonation)
            DetonateGroup(*group, wreckCreate, form == eScriptForm::Statement);
        else
            cGroup::DestroyAllShips(*group, wreckCreate);
    }
    else if (cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier))
    {
        if (detonation)
        {
            const float maxHP = entity->GetMaxHP();
            entity->ScriptDamageHP(maxHP, 0, DamageOf(maxHP, 0).m_PodMax, true, nullptr);
        }
        else
            entity->DeleteSelf();
    }
    else if (cHero* hero = FindNamed<cHero>(identifier))
        hero->DeleteSelf();
    else if (form == eScriptForm::Function)
        ScriptLog.Write("Nem talalt %s Entitast!", identifier);
}
