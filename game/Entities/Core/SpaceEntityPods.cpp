#include "game/Entities/Core/SpaceEntity.h"

#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ECMPod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"

#include <algorithm>
#include <array>
#include <ranges>

void cSpaceEntity::StopPods()
{
    for (cWeaponPod* weapon : PodsOfKind<cWeaponPod>())
        weapon->SetTarget(nullptr, cWeaponPod::TARGET_ANY);
}

float cSpaceEntity::GetDrivePercent() const
{
    float total = 0;
    float working = 0;
    for (const cDrivePod* drive : m_DrivePods)
    {
        total += drive->GetMaxHP();
        if (drive->IsWorking())
            working += drive->m_HP;
    }
    return total == 0 ? 100 : working * 100 / total;
}

float cSpaceEntity::ComputeShieldReservePercent(const std::vector<tProductPtr<cPod>>& pods) const
{
    for (const tProductPtr<cPod>& pod : pods)
    {
        auto* shield = KindCast<cShieldPod>(pod.get());
        if (!shield || !shield->IsWorking())
            continue;
        const cSpaceEntity* owner = shield->GetOwner() ? shield->GetOwner() : this;
        const float maxHP = owner->GetMaxHP();
        const float threshold = maxHP * shield->m_GoesUp;
        const float range = maxHP - threshold;
        const float reserve = owner->GetHP() - threshold;
        return reserve <= 0 || range == 0 ? 0 : reserve * 100 / range;
    }
    return 0;
}

float cSpaceEntity::GetShieldReservePercent() const
{
    return ComputeShieldReservePercent(m_Pods);
}

float cSpaceEntity::GetShieldPercent() const
{
    auto shields = PodsView<cShieldPod>();
    return shields.empty() ? 0 : 100 - 100 * shields.front()->m_Absorb;
}

int cSpaceEntity::CountDrivePods() const
{
    return static_cast<int>(m_DrivePods.size());
}

bool cSpaceEntity::HasECMPod() const
{
    return !PodsView<cECMPod>().empty();
}

float cSpaceEntity::GetECMRadius() const
{
    const cECMPod* widest = nullptr;
    for (const cECMPod* ecm : PodsView<cECMPod>())
        if (!widest || ecm->m_RadiusFactor > widest->m_RadiusFactor)
            widest = ecm;
    return widest && widest->GetECMDescription() ? widest->m_RadiusFactor * widest->GetECMDescription()->m_MaxRadius
                                                 : 0;
}

float cSpaceEntity::GetECMChancePercent() const
{
    const cECMPod* likeliest = nullptr;
    for (const cECMPod* ecm : PodsView<cECMPod>())
        if (!likeliest || ecm->m_Chance > likeliest->m_Chance)
            likeliest = ecm;
    return likeliest ? likeliest->m_Chance * 100 : 0;
}

namespace
{
bool IsIdle(const cWeaponPod& weapon)
{
    return !(weapon.m_VisibleTarget && weapon.GetTargetEntity() && weapon.GetTargetPod());
}

// The pod types of the three weapon groups that the group controller keeps its target lists by.
constexpr std::array CANNON_TYPES{39, 44, 51, 54, 65, 79, 93};
constexpr std::array TURRET_TYPES{40, 45, 52, 55, 66, 80, 94};
constexpr std::array BLASTER_TYPES{41, 42, 46, 47, 48, 49, 50, 53, 56, 67, 81, 95};

template <size_t N> bool IsOneOf(const std::array<int, N>& codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
} // namespace

void cSpaceEntity::ListPodsByKind()
{
    m_WeaponPods = PodsOfKind<cWeaponPod>();
    m_DrivePods = PodsOfKind<cDrivePod>();
    m_HullPods.clear();
    m_HullPodsStandForOthers = false;
    for (cSurfacePod* pod : PodsView<cSurfacePod>())
    {
        m_HullPods.push_back({pod, pod->IsKindOf<cShieldPod>()});
        m_HullPodsStandForOthers = m_HullPodsStandForOthers || pod->IsKindOf<cSatelliteControllerPod>();
    }
}

void cSpaceEntity::ForgetPodsByKind()
{
    m_WeaponPods.clear();
    m_DrivePods.clear();
    m_HullPods.clear();
    m_HullPodsStandForOthers = false;
}

namespace
{
void SortIdleWeaponPod(std::vector<cWeaponPod*>& cannons, std::vector<cWeaponPod*>& turrets,
                       std::vector<cWeaponPod*>& blasters, cWeaponPod& weapon)
{
    if (!IsIdle(weapon))
        return;
    const int code = weapon.GetPodTypeID();
    if (IsOneOf(CANNON_TYPES, code))
        cannons.push_back(&weapon);
    else if (IsOneOf(TURRET_TYPES, code))
        turrets.push_back(&weapon);
    else if (IsOneOf(BLASTER_TYPES, code))
        blasters.push_back(&weapon);
}
} // namespace

void cSpaceEntity::SortIdleWeaponPods(std::vector<cWeaponPod*>& cannons, std::vector<cWeaponPod*>& turrets,
                                      std::vector<cWeaponPod*>& blasters, const std::vector<tProductPtr<cPod>>& pods)
{
    for (const tProductPtr<cPod>& pod : pods)
        if (auto* weapon = KindCast<cWeaponPod>(pod.get()))
            SortIdleWeaponPod(cannons, turrets, blasters, *weapon);
}

void cSpaceEntity::SortIdleWeaponPods(std::vector<cWeaponPod*>& cannons, std::vector<cWeaponPod*>& turrets,
                                      std::vector<cWeaponPod*>& blasters, const std::vector<cWeaponPod*>& weapons)
{
    for (cWeaponPod* weapon : weapons)
        SortIdleWeaponPod(cannons, turrets, blasters, *weapon);
}

cSpaceEntity* cSpaceEntity::cOfferRound::NearestActiveMember(cSpaceEntity& candidate)
{
    const auto known = std::span(m_Nearest).first(m_NearestCount);
    if (const auto found = std::ranges::find(known, &candidate, &cNearest::m_Candidate); found != known.end())
        return found->m_Member;
    cSpaceEntity* member = candidate.NearestActiveMemberTo(m_From);
    if (m_NearestCount < KEPT)
        m_Nearest[m_NearestCount++] = {&candidate, member};
    return member;
}

bool cSpaceEntity::cOfferRound::WasRefused(const cWeaponPod& weapon, const cSpaceEntity& target, int targetPart) const
{
    return std::ranges::any_of(std::span(m_Refused).first(m_RefusedCount), [&](const cRefusal& refusal) {
        return refusal.m_Weapon == &weapon && refusal.m_Target == &target && refusal.m_TargetPart == targetPart;
    });
}

void cSpaceEntity::cOfferRound::NoteRefusal(const cWeaponPod& weapon, const cSpaceEntity& target, int targetPart)
{
    if (m_RefusedCount < KEPT)
        m_Refused[m_RefusedCount++] = {&weapon, &target, targetPart};
}

namespace
{
/// A refused target leaves the weapon holding nothing, with its lock time and lost-target count-down set to what
/// the same offer sets them to again; offered it once more in the same round, it is passed over. Only during a firing
/// of the target's events does an offer leave more behind (subscriptions marked as removed), and then it is made.
void OfferTarget(cWeaponPod& weapon, cSpaceEntity* target, int targetPart, cSpaceEntity::cOfferRound& round)
{
    const bool known = target && !target->GetEvents().IsFiring();
    if (known && round.WasRefused(weapon, *target, targetPart))
        return;
    if (!weapon.SetTarget(target, targetPart) && known)
        round.NoteRefusal(weapon, *target, targetPart);
}
} // namespace

void cSpaceEntity::AssignWeaponTargets(const std::vector<cWeaponPod*>& weapons,
                                       std::span<cSpaceEntity* const> candidates, int targetPart)
{
    cOfferRound round(GetWorldPosition());
    AssignWeaponTargets(weapons, candidates, targetPart, round);
}

void cSpaceEntity::AssignWeaponTargets(const std::vector<cWeaponPod*>& weapons,
                                       std::span<cSpaceEntity* const> candidates, int targetPart, cOfferRound& round)
{
    for (cSpaceEntity* candidate : candidates)
    {
        // Only an idle weapon takes a target. Once none is, the candidates left change nothing, and finding the
        // nearest ship of each group among them is work for nothing.
        if (std::ranges::none_of(weapons, [](const cWeaponPod* weapon) { return IsIdle(*weapon); }))
            return;
        if (candidate->m_SolarSystemID != m_SolarSystemID)
            continue;
        cSpaceEntity* target = round.NearestActiveMember(*candidate);
        if (target && !target->IsAlive())
            continue;
        for (cWeaponPod* weapon : weapons)
            if (IsIdle(*weapon))
                OfferTarget(*weapon, target, targetPart, round);
    }
}

void cSpaceEntity::UpdatePodNodes()
{
    for (cSurfacePod* pod : PodsOfKind<cSurfacePod>())
    {
        if (pod->m_Enable)
            continue;
        auto* body = KindCast<cBodyPod>(pod);
        if (!body || !body->IsHullPod())
        {
            HidePodNode(*pod);
            continue;
        }
        for (const cBaseBodyPod::cAnimationPair& pair : body->GetBodyDescription()->m_DeathAndWreckageAnims)
        {
            if (pair.m_WreckageAnim.IsEmpty())
            {
                HidePodNode(*pod);
                break;
            }
            if (pair.m_WreckageAnim != "Empty" && m_ModelAnimator)
                m_ModelAnimator->PlayTrack(pair.m_WreckageAnim.View());
        }
    }
    HideModelOfInactiveShip();
}

void cSpaceEntity::HidePodNode(cSurfacePod& pod)
{
    if (c3dNode* node = pod.GetSubObjectNode())
        node->SetHidden(true);
}

void cSpaceEntity::ColourDrives()
{
    constexpr uint32_t WHITE = 0xFFFFFFFF;
    const argb colour = m_Owner ? argb(static_cast<uint32_t>(m_Owner->m_Color)) : argb(WHITE);
    for (cDrivePod* drive : PodsOfKind<cDrivePod>())
        drive->SetEngineColor(colour);
}

cSpaceEntity* cSpaceEntity::NearestActiveMemberTo(const tVec3<float>& point)
{
    const auto* group = KindCast<cGroup>(this);
    if (!group)
        return this;
    cShip* nearest = nullptr;
    float nearestDistanceSq = 0;
    for (cShip* ship : group->GetMembers())
    {
        if (!ship->IsAlive())
            continue;
        const float distanceSq = DistanceSq(ship->GetWorldPosition(), point);
        if (!nearest || distanceSq < nearestDistanceSq)
        {
            nearest = ship;
            nearestDistanceSq = distanceSq;
        }
    }
    return nearest;
}

void cSpaceEntity::HideModelOfInactiveShip()
{
    // A small ship that was loaded dead and leaves no wreck is not drawn any more.
    constexpr int LARGEST_HIDDEN_CLASS_SIZE = 2;
    const auto* ship = KindCast<cShip>(this);
    if (!ship || IsAlive() || !m_Model || ship->GetClassSize() > LARGEST_HIDDEN_CLASS_SIZE || !ship->m_CanMakeWreck ||
        ship->IsMineBase())
        return;
    HideTree(*m_Model);
    m_Model->SetHidden(true);
}

void cSpaceEntity::HideTree(c3dNode& node)
{
    for (c3dNode* child : node.GetNodes())
    {
        child->SetHidden(true);
        HideTree(*child);
    }
}
