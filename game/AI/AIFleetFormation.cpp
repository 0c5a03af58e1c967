#include "game/AI/AIFleet.h"

#include "COMMON/System/ProfileScope.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"

namespace
{
/// Two groups farther apart than this close up on the flagship.
constexpr float PAIR_GATHER_DISTANCE_SQ = 1000000;
/// A group nearer its place than this is left where it is.
constexpr float IN_PLACE_DISTANCE_SQ = 90000;
/// How far in front of a planet a scout turns.
constexpr float SCOUT_PLANET_MARGIN = 5000;

void MoveGroup(cGroup& group, const tVec3<float>& position)
{
    group.GetController().ExecutePosCommand(cGroupController::MOVE, position);
    group.RestoreMaxSpeed();
}

/// A group that has come out of a jump node holds at the exit as under an order of its own (guard position in story
/// mode). A scout fleet gives its groups no other order, so the scout mode takes such a group as idle.
bool HoldsAtJumpExit(const cAIGroup& member)
{
    return member.m_Mode == AI_MODE_GUARD_POSITION && member.m_InStoryAIMode;
}
} // namespace

void cAIFleet::MoveToFormation()
{
    PROFILE_SCOPE("AI", "Fleet_MoveToFormation");
    if (m_FormationComplet)
        return;
    cGroup* flagship = m_FlagShip;
    if (flagship && flagship->IsAlive() && flagship->m_MoveCapable && !m_FlagshipInFormation)
    {
        m_FlagshipInFormation = true;
        if (const cSolarSystem* system = flagship->GetSolarSystem())
        {
            const float radius = flagship->GetOuterRadius() * static_cast<float>(m_AIGroupsArray.size());
            MoveGroup(*flagship, system->SearchFreeSpace(flagship->GetPosition(), radius, nullptr));
        }
    }
    if (!flagship)
        return;
    const cEmpire* owner = m_AI ? m_AI->GetOwnerEmpire() : nullptr;
    const int race = owner ? owner->m_RaceID : -1;
    size_t slot = 1;
    for (size_t i = 0; i < m_AIGroupsArray.size(); ++i)
    {
        cGroup* group = m_AIGroupsArray[i]->GetGroup();
        if (!group || !group->IsAlive() || !group->m_MoveCapable)
            continue;
        if (group == flagship)
        {
            cGroup* other = m_AIGroupsArray.size() == 2 ? m_AIGroupsArray[i == 0 ? 1 : 0]->GetGroup() : nullptr;
            if (other && other->IsAlive() &&
                (group->GetPosition() - other->GetPosition()).LengthSq() > PAIR_GATHER_DISTANCE_SQ)
                MoveGroup(*group, other->GetPosition());
            continue;
        }
        const std::vector<tVec3<float>>& offsets = GetFormationOffsets(race, group->m_ClassSize);
        if (offsets.empty())
            continue;
        const tVec3<float> base = flagship->GetPosition();
        if (slot < offsets.size() - 1)
        {
            const tVec3<float> place = base + offsets[slot++];
            if ((group->GetPosition() - place).LengthSq() > IN_PLACE_DISTANCE_SQ)
                MoveGroup(*group, place);
        }
        else
            MoveGroup(*group, base + offsets[0]);
    }
}

void cAIFleet::InScoutMode()
{
    PROFILE_SCOPE("AI", "Fleet_InScoutMode");
    if (!m_SeenEnemy)
        SetMode(MODE_JUMP);
    for (cAIGroup* member : std::vector<cAIGroup*>(m_AIGroupsArray))
    {
        cGroup* group = member->GetGroup();
        if (!group || !group->IsAlive())
            continue;
        if (!m_SeenEnemy)
        {
            member->SetMode(AI_MODE_NONE);
            member->m_PatrolPositions.clear();
            continue;
        }
        if (HoldsAtJumpExit(*member))
        {
            member->m_InStoryAIMode = false;
            member->SetMode(AI_MODE_NONE);
        }
        if (member->m_Mode != AI_MODE_NONE)
            continue;
        std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem(group->GetSolarSystemID());
        for (auto planet = planets.rbegin(); planet != planets.rend(); ++planet)
        {
            const tVec3<float> centre = (*planet)->GetPosition();
            const float turn = (*planet)->GetRadius() / 2 + SCOUT_PLANET_MARGIN;
            for (const float back : {turn, group->GetRadarRange(), turn})
                member->AddPatrolPos(centre.x, centre.y, centre.z - back, -1);
        }
        const int attackMode = m_AI ? m_AI->m_AttackMode : -1;
        if (attackMode >= 0 && attackMode <= 2)
            member->SetAttackMode(attackMode);
        member->SetMode(AI_MODE_PATROL);
        member->m_PatrolMode = 1;
    }
}
