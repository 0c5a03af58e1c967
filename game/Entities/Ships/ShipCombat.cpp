#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/Pods/Weapon/WeaponPod.h"

namespace
{
/// A hit that takes the ship from above this share of its hit points to it or below plays the low-HP reply.
constexpr float LOW_HP_SHARE = 0.1f;
constexpr float LOW_HP_REPLY_VOLUME = 80.0f;

/// The nearest live ship of the group to the point; the first live one wins a tie.
cShip* NearestAliveShip(const cGroup& group, const tVec3<float>& point)
{
    cShip* nearest = nullptr;
    float nearestSq = 0;
    for (cShip* ship : group.GetMembers())
    {
        if (!ship->IsAlive())
            continue;
        const float distanceSq = DistanceSq(ship->GetPosition(), point);
        if (!nearest || distanceSq < nearestSq)
        {
            nearest = ship;
            nearestSq = distanceSq;
        }
    }
    return nearest;
}

std::vector<cSpaceEntity*> ToVector(const tArray<cSpaceEntity*>& list)
{
    return {list.begin(), list.end()};
}
} // namespace

void cShip::WeaponAttackEnemies()
{
    PROFILE_SCOPE("Entity", "Ship_WeaponAttackEnemies");
    if (!IsAlive() || !m_Group)
        return;
    std::vector<cWeaponPod*> cannons;
    std::vector<cWeaponPod*> turrets;
    std::vector<cWeaponPod*> blasters;
    SortIdleWeaponPods(cannons, turrets, blasters, m_Pods);
    const cGroupController& controller = m_Group->GetController();
    const std::vector<cSpaceEntity*> cannonTargets = ToVector(controller.m_TargetEntityCannonArray);
    const std::vector<cSpaceEntity*> turretTargets = ToVector(controller.m_TargetEntityTurretArray);
    const std::vector<cSpaceEntity*> blasterTargets = ToVector(controller.m_TargetEntityBlasterArray);
    AssignWeaponTargets(cannons, cannonTargets, m_Group->m_AttackTargetType);
    AssignWeaponTargets(turrets, turretTargets, m_Group->m_AttackTargetType);
    AssignWeaponTargets(blasters, blasterTargets, m_Group->m_AttackTargetType);

    if (controller.m_CommandMode != cGroupController::ATTACK)
        return;
    const std::vector<cWeaponPod*>* remembered = nullptr;
    if (!blasterTargets.empty())
    {
        ChooseAutoAttackTarget(blasterTargets, m_Group->m_AttackTargetType);
        remembered = &blasters;
    }
    else if (!turretTargets.empty())
    {
        ChooseAutoAttackTarget(turretTargets, m_Group->m_AttackTargetType);
        remembered = &turrets;
    }
    else if (!cannonTargets.empty())
    {
        ChooseAutoAttackTarget(cannonTargets, m_Group->m_AttackTargetType);
        remembered = &cannons;
    }
    else
        SetAutoAttackTarget(nullptr, nullptr);
    if (remembered && m_AutoAttackTarget)
        AssignWeaponTargets(*remembered, {m_AutoAttackTarget.Get()}, m_Group->m_AttackTargetType);
}

void cShip::ChooseAutoAttackTarget(const std::vector<cSpaceEntity*>& targets, int attackTargetType)
{
    if (targets.empty())
        return;
    const tVec3<float> here = GetWorldPosition();
    if (!m_AutoAttackTarget)
    {
        cSpaceEntity* target = targets.front();
        if (const auto* group = KindCast<cGroup>(target))
            target = NearestAliveShip(*group, here);
        cPod* pod = target ? cWeaponPod::ChooseTargetPod(target, attackTargetType, here) : nullptr;
        SetAutoAttackTarget(target, pod);
        return;
    }
    const auto* pod = KindCast<cSurfacePod>(m_AutoAttackTargetPod);
    if (!pod || !pod->IsWorking())
        SetAutoAttackTarget(m_AutoAttackTarget.Get(),
                            cWeaponPod::ChooseTargetPod(m_AutoAttackTarget.Get(), attackTargetType, here));
}

namespace
{
/// Calls `visit` with each weapon that takes part and whether it reaches; stops when `visit` says so.
template <class Visit> int VisitWeaponReach(const cShip& ship, const cSpaceEntity& target, float factor, Visit visit)
{
    int counted = 0;
    const tVec3<float> aim = target.GetWorldPosition();
    const double targetRadius = target.GetRadius();
    for (const cWeaponPod* weapon : ship.GetWeaponPods())
    {
        if (weapon->GetShotParameters().m_Unset)
            continue;
        ++counted;
        const double reach = static_cast<double>(factor) * weapon->GetShotParameters().m_Range + 0.7 * targetRadius;
        const c3dNode* node = weapon->GetBoundNode();
        const tVec3<float> mount = node ? node->GetWorldPosition() : ship.GetWorldPosition();
        const double dx = double(aim.x) - mount.x;
        const double dy = double(aim.y) - mount.y;
        const double dz = double(aim.z) - mount.z;
        if (!visit(reach * reach >= dx * dx + dy * dy + dz * dz))
            break;
    }
    return counted;
}
} // namespace

bool cShip::IsAnyWeaponInRange(const cSpaceEntity& target, float rangeFactor) const
{
    bool any = false;
    VisitWeaponReach(*this, target, rangeFactor, [&any](bool inRange) {
        any = inRange;
        return !inRange;
    });
    return any;
}

bool cShip::AreAllWeaponsInRange(const cSpaceEntity& target, float rangeFactor) const
{
    bool all = true;
    const int counted = VisitWeaponReach(*this, target, rangeFactor, [&all](bool inRange) {
        all = inRange;
        return inRange;
    });
    return all && counted > 0;
}

bool cShip::IsSameOwnerShot(const cBulletEntity* projectile) const
{
    const auto* shooter = projectile ? KindCast<cOwnedEntity>(projectile->GetSourceEntity()) : nullptr;
    return shooter && shooter->GetOwner() == m_Owner;
}

void cShip::DamageHP1(float damage, cBulletEntity* projectile)
{
    if (IsSameOwnerShot(projectile))
        return;
    if (projectile && projectile->GetSourceEntity() && m_Group && damage > 0)
    {
        m_Group->MarkInBattle();
        m_Group->NotifyShipAttack();
    }
    const float before = GetHP() / GetMaxHP();
    // The hit may kill the ship, and the last ship's death deletes its group; only the ship itself is used after it.
    cMobileEntity::DamageHP1(damage, projectile);
    PlayLowHPReply(before, GetHP() / GetMaxHP());
}

void cShip::OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile)
{
    if (IsSameOwnerShot(projectile))
        return;
    const float before = GetHP() / GetMaxHP();
    cMobileEntity::OnDamageHP2(blast, damage, projectile);
    PlayLowHPReply(before, GetHP() / GetMaxHP());
}

void cShip::PlayLowHPReply(float before, float after)
{
    if (after > LOW_HP_SHARE || before <= LOW_HP_SHARE || after <= 0)
        return;
    if (!m_Owner || m_Owner != OwnEmpire() || (GetClassSize() != 3 && GetClassSize() != 4) || !HasSelectionSound())
        return;
    cReplyingUnit unit;
    unit.m_InShownSystem = IsInShownSolarSystem();
    unit.m_Male = m_Group && m_Group->m_Gender;
    unit.m_UnderProduction = m_UnderProduction;
    cSoundServer::Get().PlayUnitReply("LowHP", unit, LOW_HP_REPLY_VOLUME);
}

void cShip::RepairHP(float amount, float maxHPPercentage)
{
    if (IsProbe() && !m_Deployed)
        return;
    if (maxHPPercentage < 0 && !IsProbe() && !IsJumpNodeInhibitor() && !IsJumpNodeSignaller() && m_Owner)
        maxHPPercentage = m_Owner->m_UpKeepHPPercentage;
    cMobileEntity::RepairHP(amount, maxHPPercentage);
    m_HP = std::min(m_HP, GetMaxHP());
}

void cShip::Death()
{
    if (m_Owner && m_Owner == OwnEmpire())
    {
        const cSolarSystem* system = GetSolarSystem();
        const CString systemName = system ? system->m_Name : CString();
        if (IsVarekCommCenter())
            GameUI().ShowPrefixedMessage("scc_message", {systemName});
        if (GetBase()->GetTypeName() == "ResidentialBase")
            GameUI().ShowPrefixedMessage("residential_message", {systemName});
    }
    cMobileEntity::Death();
    if (cGroup* group = m_Group)
    {
        m_OriginalGroupStringID = group->m_StringID;
        group->SetDeployedNear(nullptr);
        group->RemoveShip(this);
        m_Group = nullptr;
        if (group->GetShipCount() == 0)
            group->DeleteSelf();
    }
}
