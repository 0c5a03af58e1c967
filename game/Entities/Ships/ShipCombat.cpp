#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Models/Model.h"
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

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
} // namespace

void cShip::WeaponAttackEnemies()
{
    PROFILE_SCOPE("Entity", "Ship_WeaponAttackEnemies");
    if (!IsAlive() || !m_Group)
        return;
    std::vector<cWeaponPod*> cannons;
    std::vector<cWeaponPod*> turrets;
    std::vector<cWeaponPod*> blasters;
    SortIdleWeaponPods(cannons, turrets, blasters, GetWeaponPods());
    // Offering targets only looks, so the controller's lists and the auto-attack target stay as they are meanwhile,
    // and the lists share one round.
    const cGroupController& controller = m_Group->GetController();
    const std::span<cSpaceEntity* const> cannonTargets = controller.m_TargetEntityCannonArray;
    const std::span<cSpaceEntity* const> turretTargets = controller.m_TargetEntityTurretArray;
    const std::span<cSpaceEntity* const> blasterTargets = controller.m_TargetEntityBlasterArray;
    cOfferRound round(GetWorldPosition());
    AssignWeaponTargets(cannons, cannonTargets, m_Group->m_AttackTargetType, round);
    AssignWeaponTargets(turrets, turretTargets, m_Group->m_AttackTargetType, round);
    AssignWeaponTargets(blasters, blasterTargets, m_Group->m_AttackTargetType, round);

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
    {
        cSpaceEntity* const autoTarget = m_AutoAttackTarget.Get();
        AssignWeaponTargets(*remembered, {&autoTarget, 1}, m_Group->m_AttackTargetType, round);
    }
}

void cShip::ChooseAutoAttackTarget(std::span<cSpaceEntity* const> targets, int attackTargetType)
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
/// At least the length of the vector, without a root.
double LengthBound(const tVec3<float>& v)
{
    return std::abs(double(v.x)) + std::abs(double(v.y)) + std::abs(double(v.z));
}

/// At least how much a node's turn and scale can lengthen a vector. The rotation of a quaternion q that is not quite of
/// unit length is |q|^2 times a true rotation plus (1 - |q|^2) times the identity, and its rows are then scaled.
double StretchBound(const c3dNode& node)
{
    const quat& q = node.GetRotation();
    const double lengthSq = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    const tVec3<float>& scale = node.GetScale();
    const double largest = std::max({std::abs(double(scale.x)), std::abs(double(scale.y)), std::abs(double(scale.z))});
    return largest * (lengthSq + std::abs(1 - lengthSq));
}

/// How far the weapon mounts can lie from the ship's position, and how far the target lies from it. A mount's world
/// position is its place in the model's frame carried by the model's world matrix, and that place is the sum of the
/// positions of the nodes from the mount up to the model, each turned and scaled by the nodes above it. Its length is
/// therefore bounded by the positions' lengths and the nodes' stretches, whatever the turrets' angles, and its distance
/// from the ship's position by that times what the model's turning part can lengthen a vector by. When the target's
/// distance differs from a weapon's reach by more than that (plus a margin for rounding), the answer is certain without
/// working out the mount's world matrix, which goes stale whenever the ship moves.
class cMountBound
{
public:
    cMountBound(const cShip& ship, const tVec3<float>& aim)
    {
        m_Model = ship.GetModel();
        if (!m_Model)
            return;
        // A model that hangs from nothing has its local matrix for its world matrix: its translation is the model's
        // position, and its turn and scale lengthen a vector by at most the model's stretch, so neither needs the world
        // matrix, which goes stale whenever the ship moves.
        tVec3<float> position = m_Model->GetPosition();
        if (!m_Model->GetParent())
            m_Norm = StretchBound(*m_Model) * (1 + MARGIN_SHARE);
        else
        {
            const mat4x4& world = m_Model->GetWorldMatrix();
            double normSq = 0;
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    normSq += double(world.m[row][column]) * world.m[row][column];
            m_Norm = std::sqrt(normSq);
            position = world.Translation();
        }
        const double dx = double(aim.x) - position.x;
        const double dy = double(aim.y) - position.y;
        const double dz = double(aim.z) - position.z;
        m_Distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The mount's world position is rounded to float at every node, at the size of the ship's position.
        m_Slack = MARGIN_SHARE * (LengthBound(position) + m_Distance) + MARGIN_FLOOR;
    }

    /// 1 when the mount surely reaches, 0 when it surely does not, -1 when only its world position can tell.
    int Decide(const c3dNode* mount, double reach) const
    {
        if (!m_Model || !mount || reach < 0)
            return -1;
        if (mount == m_Model)
            return m_Distance + m_Slack < reach ? 1 : m_Distance - m_Slack > reach ? 0 : -1;
        double place = LengthBound(mount->GetPosition());
        for (const c3dNode* node = mount->GetParent(); node != m_Model; node = node->GetParent())
        {
            if (!node)
                return -1;
            place = place * NodeStretch(*node) + LengthBound(node->GetPosition());
        }
        const double slack = place * m_Norm * (1 + MARGIN_SHARE) + m_Slack;
        if (m_Distance + slack < reach)
            return 1;
        if (m_Distance - slack > reach)
            return 0;
        return -1;
    }

private:
    static constexpr double MARGIN_SHARE = 1e-4;
    static constexpr double MARGIN_FLOOR = 1e-3;

    /// The weapons of a ship mostly hang from one node of its hull, so the last node's stretch is kept: nothing moves
    /// while one test walks the weapons.
    double NodeStretch(const c3dNode& node) const
    {
        if (&node != m_StretchedNode)
        {
            m_StretchedNode = &node;
            m_Stretch = StretchBound(node);
        }
        return m_Stretch;
    }

    const cModel* m_Model = nullptr;
    mutable const c3dNode* m_StretchedNode = nullptr;
    mutable double m_Stretch = 0;
    double m_Norm = 0;
    double m_Distance = 0;
    double m_Slack = 0;
};

bool MountReaches(const cShip& ship, const c3dNode* node, const tVec3<float>& aim, double reach)
{
    const tVec3<float> mount = node ? node->GetWorldPosition() : ship.GetWorldPosition();
    const double dx = double(aim.x) - mount.x;
    const double dy = double(aim.y) - mount.y;
    const double dz = double(aim.z) - mount.z;
    return reach * reach >= dx * dx + dy * dy + dz * dz;
}

/// Calls `visit` with each weapon that takes part and whether it reaches; stops when `visit` says so.
template <class Visit> int VisitWeaponReach(const cShip& ship, const cSpaceEntity& target, float factor, Visit visit)
{
    int counted = 0;
    const tVec3<float> aim = target.GetWorldPosition();
    const double targetRadius = target.GetRadius();
    std::optional<cMountBound> bound;
    for (const cWeaponPod* weapon : ship.GetWeaponPods())
    {
        if (weapon->GetShotParameters().m_Unset)
            continue;
        ++counted;
        const double reach = static_cast<double>(factor) * weapon->GetShotParameters().m_Range + 0.7 * targetRadius;
        const c3dNode* node = weapon->GetBoundNode();
        // A mount whose world matrix holds tells its place at once, as it is: the bound spares working out only the
        // place of one whose matrix has gone stale. Six mounts in ten that a battle's groups ask of still hold theirs.
        const bool placeKnown = node && node->IsWorldMatrixValid();
        if (!placeKnown && !bound)
            bound.emplace(ship, aim);
        const int certain = placeKnown ? -1 : bound->Decide(node, reach);
        bool inRange;
        if (certain < 0)
            inRange = MountReaches(ship, node, aim, reach);
        else
        {
            inRange = certain == 1;
#ifndef NDEBUG
            // The checked build works the mount's position out as well.
            if (inRange != MountReaches(ship, node, aim, reach))
            {
                std::fprintf(stderr, "Ship %x: the mount bound decided a weapon's reach wrongly\n", ship.GetID());
                std::abort();
            }
#endif
        }
        if (!visit(inRange))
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
        {
            // A squad of the player's that goes in a fight would else vanish from his screens without a word.
            if (group->GetOwner() && group->GetOwner() == OwnEmpire() && !group->m_Hidden)
                GameUI().ShowPrefixedMessage("squad_lost_message", {group->m_Name});
            group->DeleteSelf();
        }
    }
}
