#include "game/AI/AIManager.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Special/SMC.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/Weapon/WeaponPod.h"

namespace
{
enum eWeaponClass
{
    WEAPON_NONE,
    WEAPON_CANNON,
    WEAPON_TURRET,
    WEAPON_BLASTER,
};

struct cPodClass
{
    int m_PodType;
    eWeaponClass m_Class;
    bool m_Missile;
};

// The weapon pod types that the computer player tells apart; the other types count for nothing.
constexpr cPodClass POD_CLASSES[] = {
    {39, WEAPON_CANNON, false},  {44, WEAPON_CANNON, false},  {51, WEAPON_CANNON, false},  {54, WEAPON_CANNON, false},
    {65, WEAPON_CANNON, false},  {79, WEAPON_CANNON, false},  {93, WEAPON_CANNON, true},   {40, WEAPON_TURRET, false},
    {45, WEAPON_TURRET, false},  {52, WEAPON_TURRET, false},  {55, WEAPON_TURRET, false},  {66, WEAPON_TURRET, false},
    {80, WEAPON_TURRET, false},  {94, WEAPON_TURRET, true},   {41, WEAPON_BLASTER, false}, {42, WEAPON_BLASTER, false},
    {46, WEAPON_BLASTER, false}, {47, WEAPON_BLASTER, false}, {48, WEAPON_BLASTER, false}, {49, WEAPON_BLASTER, false},
    {53, WEAPON_BLASTER, false}, {56, WEAPON_BLASTER, false}, {67, WEAPON_BLASTER, false}, {81, WEAPON_BLASTER, false},
    {50, WEAPON_BLASTER, true},  {95, WEAPON_BLASTER, true},
};

constexpr int PROTON_CANNON = 65;
constexpr int LAUNCHER_MISSILE = 93;
/// Attack-capable groups this near a jump node arm it: 10,000 units, squared.
constexpr float JUMP_NODE_GUARD_SQ = 100000000.0f;

const cPodClass* ClassOf(int podType)
{
    for (const cPodClass& entry : POD_CLASSES)
        if (entry.m_PodType == podType)
            return &entry;
    return nullptr;
}

const cWeaponPod* WorkingWeapon(const cPod* pod)
{
    const auto* weapon = KindCast<cWeaponPod>(pod);
    return weapon && weapon->IsWorking() ? weapon : nullptr;
}
} // namespace

void cAIManager::ClearSummary()
{
    m_Weapons = {};
    m_MaxCannonAccuracy = m_MaxTurretAccuracy = m_MaxBlasterAccuracy = 0;
    m_CannonDamage = m_TurretDamage = m_BlasterDamage = m_TotalDamage = 0;
}

void cAIManager::AccountWeapon(const cWeaponPod& pod, bool inGroup)
{
    const int podType = pod.GetPodTypeID();
    const cPodClass* entry = ClassOf(podType);
    if (!entry)
        return;
    const cShotParameters& shot = pod.GetShotParameters();
    const float accuracy = 1.0f - shot.m_MissChance;
    if (entry->m_Missile)
        m_Weapons.m_IsMissile = true;
    // In a group a proton cannon hits half as hard again, as long as no launcher came first.
    if (inGroup && (podType == PROTON_CANNON || podType == LAUNCHER_MISSILE) && !m_Weapons.m_IsMissile)
        m_CannonDamage += shot.m_Damage / 2;
    float* maxAccuracy = &m_MaxCannonAccuracy;
    float* damage = &m_CannonDamage;
    bool* flag = &m_Weapons.m_IsCannon;
    if (entry->m_Class == WEAPON_TURRET)
    {
        maxAccuracy = &m_MaxTurretAccuracy;
        damage = &m_TurretDamage;
        flag = &m_Weapons.m_IsTurret;
    }
    else if (entry->m_Class == WEAPON_BLASTER)
    {
        maxAccuracy = &m_MaxBlasterAccuracy;
        damage = &m_BlasterDamage;
        flag = &m_Weapons.m_IsBlaster;
    }
    *maxAccuracy = std::max(*maxAccuracy, accuracy);
    *damage += shot.m_Damage;
    *flag = true;
    m_Weapons.m_HasWeapon = true;
    m_Weapons.m_IsArmed = true;
    if (shot.m_Kill > 0)
        m_Weapons.m_CanKill = true;
}

bool cAIManager::IsProtected(const cSpaceEntity& entity, float rangeSq, bool selfCounts) const
{
    const cAIGroupHolder* groups = GetSystemGroups(entity.GetSolarSystemID());
    if (!groups)
        return false;
    const tVec3<float> here = entity.GetPosition();
    for (int i = groups->GetCount() - 1; i >= 0; --i)
    {
        const cGroup& group = *groups->GetEntity(i);
        if (!group.m_AttackCapable || group.GetOwner() != entity.GetOwner())
            continue;
        if ((selfCounts && &group == &entity) || DistanceSq(here, group.GetPosition()) <= rangeSq)
            return true;
    }
    return false;
}

bool cAIManager::SumUpGroup(const cGroup& group, bool withProtection)
{
    const cShip* first = group.GetFirstShip();
    if (!group.IsAlive() || !first)
        return false;
    const std::vector<tProductPtr<cPod>>& pods = first->GetPods();
    const bool ledByCarrier = first->IsKindOf<cSMC>();
    for (auto pod = pods.rbegin(); pod != pods.rend(); ++pod)
    {
        if (ledByCarrier)
            m_Weapons.m_HasWeapon = m_Weapons.m_IsArmed = true;
        if (const cWeaponPod* weapon = WorkingWeapon(pod->get()))
            AccountWeapon(*weapon, true);
    }
    if (!m_Weapons.m_HasWeapon && withProtection)
    {
        const float range = group.GetRadarRange();
        m_Weapons.m_HasWeapon = IsProtected(group, range * range, true);
    }
    return true;
}

bool cAIManager::SumUpPlanet(const cPlanet& planet, bool withProtection)
{
    if (!planet.IsAlive())
        return false;
    // A planet fights with its satellites, whose controllers are among its buildings.
    const std::vector<tProductPtr<cPod>>& buildings = planet.GetBuildings();
    for (auto building = buildings.rbegin(); building != buildings.rend(); ++building)
    {
        const auto* controller = KindCast<cSatelliteControllerPod>(building->get());
        const cSatelliteEntity* satellite = controller ? controller->GetSatellite() : nullptr;
        if (!satellite)
            continue;
        for (const tProductPtr<cPod>& satellitePod : satellite->GetPods())
            if (const cWeaponPod* weapon = WorkingWeapon(satellitePod.get()))
                AccountWeapon(*weapon, false);
    }
    if (!m_Weapons.m_HasWeapon && withProtection)
    {
        const float range = planet.GetRadarRange() + planet.GetRadius();
        m_Weapons.m_HasWeapon = IsProtected(planet, range * range, false);
    }
    return true;
}

bool cAIManager::AI_GetWeaponInfo(const cSpaceEntity* entity, bool withProtection)
{
    PROFILE_SCOPE("AI", "AI_GetWeaponInfo");
    ClearSummary();
    if (const auto* planet = KindCast<cPlanet>(entity))
    {
        if (!SumUpPlanet(*planet, withProtection))
            return false;
    }
    else if (const auto* group = KindCast<cGroup>(entity))
    {
        if (!SumUpGroup(*group, withProtection))
            return false;
    }
    else if (const auto* node = KindCast<cJumpNode>(entity))
    {
        // Any attack-capable group near a node, of whatever owner, stands guard at it.
        if (const cAIGroupHolder* groups = GetSystemGroups(node->GetSolarSystemID()))
            for (int i = groups->GetCount() - 1; i >= 0 && !m_Weapons.m_HasWeapon; --i)
            {
                const cGroup& group = *groups->GetEntity(i);
                m_Weapons.m_HasWeapon =
                    group.m_AttackCapable && DistanceSq(node->GetPosition(), group.GetPosition()) <= JUMP_NODE_GUARD_SQ;
            }
    }
    m_TotalDamage = m_CannonDamage + m_TurretDamage + m_BlasterDamage;
    return m_Weapons.m_HasWeapon;
}
