#include "game/AI/AIGroup.h"

#include "COMMON/Factory/MemberTable.h"

#include "COMMON/Math/Scalar.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include <algorithm>
#include <iterator>

cAIGroup::cWeaponInfo cAIGroup::GetWeaponInfo(const cGroup& group)
{
    // The pod type codes of the three kinds of weapon, as the target lists sort them.
    static constexpr int cannons[] = {39, 44, 51, 54, 65, 79, 93};
    static constexpr int turrets[] = {40, 45, 52, 55, 66, 80, 94};
    static constexpr int blasters[] = {41, 42, 46, 47, 48, 49, 50, 53, 56, 67, 81, 95};
    const auto isIn = [](int code, const auto& codes) { return std::ranges::find(codes, code) != std::end(codes); };
    cWeaponInfo info;
    for (const cShip* ship : group.GetMembers())
        for (const tProductPtr<cPod>& pod : ship->GetPods())
        {
            if (!KindCast<cWeaponPod>(pod.get()))
                continue;
            const int code = pod->GetPodTypeID();
            info.m_Cannon = info.m_Cannon || isIn(code, cannons);
            info.m_Turret = info.m_Turret || isIn(code, turrets);
            info.m_Blaster = info.m_Blaster || isIn(code, blasters);
        }
    info.m_HasWeapon = info.m_Cannon || info.m_Turret || info.m_Blaster;
    return info;
}

void cAIGroup::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("Fleet", &cAIGroup::m_Fleet);
    members.AddMember("Mode", &cAIGroup::m_Mode);
    members.AddMember("AttackMode", &cAIGroup::m_AttackMode);
    members.AddMember("OrigMode", &cAIGroup::m_OrigMode);
    members.AddMember("PatrolMode", &cAIGroup::m_PatrolMode);
    members.AddMember("PatrolIrany", &cAIGroup::m_PatrolIrany);
    members.AddMember("PatrolNr", &cAIGroup::m_PatrolNr);
    members.AddMember("EscapeTimer", &cAIGroup::m_EscapeTimer);
    members.AddMember("InStoryAIMode", &cAIGroup::m_InStoryAIMode);
    members.AddMember("InMoveToGuardPos", &cAIGroup::m_InMoveToGuardPos);
    members.AddMember("GuardPos", &cAIGroup::m_GuardPos);
    members.AddMember("GuardEntity", &cAIGroup::m_GuardEntity);
    members.AddMember("Patrol", &cAIGroup::m_Patrol);
    members.AddMember("Attack", &cAIGroup::m_Attack);
    members.AddMember("Refill", &cAIGroup::m_Refill);
    members.AddMember("Scout", &cAIGroup::m_Scout);
    members.AddMember("TargetSeek", &cAIGroup::m_TargetSeek);
    members.AddMember("GuardedEntity", &cAIGroup::m_GuardedEntity);
    members.AddMember("EscapeTargetGroup", &cAIGroup::m_EscapeTargetGroup);
    members.AddMember("GuardedPos", &cAIGroup::m_GuardedPos);
    members.AddMember("GuardedEntityOffset", &cAIGroup::m_GuardedEntityOffset);
    members.AddMember("GuardedDistance", &cAIGroup::m_GuardedDistance);
    members.AddCallback<&cAIGroup::OnGuardedEntityDeath>("OnGuardedEntityDeath");
    members.AddMember("RefillPlanet", &cAIGroup::m_RefillPlanet);
    members.AddMember("ThisGroupMustDie", &cAIGroup::m_ThisGroupMustDie);
}

void cAIGroup::ReadInstanceParameters(const cIASection& /*section*/) {}

void cAIGroup::Start()
{
    if (m_OwnerGroup)
        m_GuardedPos = m_OwnerGroup->GetPosition();
}

void cAIGroup::SetMode(int mode)
{
    m_Mode = mode;
}

void cAIGroup::SetGuardedEntity(cSpaceEntity* entity)
{
    m_GuardedEntity = entity;
}

bool cAIGroup::CheckPatrolPos() const
{
    if (!m_OwnerGroup || m_PatrolNr < 0 || m_PatrolNr >= static_cast<int>(m_PatrolPositions.size()))
        return false;
    constexpr float ARRIVED_SQ = 100.0f * 100.0f;
    return DistanceSq(m_OwnerGroup->GetPosition(), m_PatrolPositions[m_PatrolNr].m_Position) <= ARRIVED_SQ;
}

void cAIGroup::ForgetGroup()
{
    if (m_OwnerGroup)
        cAIManager::Get().RemoveGroup(*m_OwnerGroup);
}

void cAIGroup::RegisterGroup()
{
    if (m_OwnerGroup)
        cAIManager::Get().AddGroup(*m_OwnerGroup);
}
