#include "game/Entities/Core/SpaceEntity.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Sphere3.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/GameLogic/World.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/SurfacePod.h"
#include "game/Script/Script.h"

#include <optional>

void cSpaceEntity::SetLastAttacker(cSpaceEntity* attacker)
{
    m_LastAttacker.Set(attacker);
}

void cSpaceEntity::RestoreHP()
{
    m_HP = GetMaxHP();
}

float cSpaceEntity::GetHPPercent() const
{
    return 100 * m_HP / GetMaxHP();
}

float cSpaceEntity::GetMaxHP() const
{
    return GetBase() ? GetBase()->m_MaxHP : 0;
}

float cSpaceEntity::GetHP() const
{
    return m_HP;
}

void cSpaceEntity::AddHP(float amount)
{
    if (m_Status == STATUS_DYING)
        return;
    m_HP += amount;
    const float maxHP = GetMaxHP();
    if (maxHP <= m_HP)
        m_HP = maxHP;
    if (m_HP < 0)
        m_HP = 0;
}

cPod* cSpaceEntity::FindPodAt(const tVec3<float>& point)
{
    if (m_Status == STATUS_DYING)
        return nullptr;
    // A shield only catches what no other pod holds; the last of those shields counts.
    cPod* shield = nullptr;
    for (const cHullPod& hull : m_HullPods)
    {
        if (!hull.m_Pod->IsPointInside(point))
            continue;
        if (!hull.m_IsShield)
            return hull.m_Pod;
        shield = hull.m_Pod;
    }
    return shield;
}

cPod* cSpaceEntity::FindPodHitByRay(const line3& ray, tVec3<float>* point, tVec3<float>* normal)
{
    if (m_Status == STATUS_DYING)
        return nullptr;
    const auto found = [&](cPod* pod, const tVec3<float>& hitPoint, const tVec3<float>& hitNormal) {
        if (pod && point)
            *point = hitPoint;
        if (pod && normal)
            *normal = hitNormal;
        return pod;
    };
    // A pod that the ray starts in wins at once, unless it is a shield; a shield that it meets wins at once too.
    // Among the other hits the nearest wins, the earlier of two at the same distance.
    cPod* nearest = nullptr;
    float nearestDistanceSq = 0;
    tVec3<float> nearestPoint;
    tVec3<float> nearestNormal;
    const cRayProbe probe(ray);
    for (const auto& [pod, isShield] : m_HullPods)
    {
        tVec3<float> hitPoint;
        tVec3<float> hitNormal;
        const int answer = pod->IntersectProbe(&hitPoint, normal ? &hitNormal : nullptr, probe);
        if (answer == cSurfacePod::RAY_MISS || (answer == cSurfacePod::RAY_STARTS_INSIDE && isShield))
            continue;
        if (answer == cSurfacePod::RAY_STARTS_INSIDE || isShield)
            return found(pod, hitPoint, hitNormal);
        const float distanceSq = DistanceSq(ray.point, hitPoint);
        if (!nearest || distanceSq < nearestDistanceSq)
        {
            nearest = pod;
            nearestDistanceSq = distanceSq;
            nearestPoint = hitPoint;
            nearestNormal = hitNormal;
        }
    }
    return found(nearest, nearestPoint, nearestNormal);
}

cPod* cSpaceEntity::FindAnyPodHitByRay(const line3& ray)
{
    if (m_HullPodsStandForOthers)
        return FindPodHitByRay(ray);
    if (m_Status == STATUS_DYING)
        return nullptr;
    // Up to the first pod that the ray meets, the walk asks as FindPodHitByRay does, and where FindPodHitByRay returns
    // at once, so does it. A pod that the ray meets ahead ends it too: FindPodHitByRay would go on only to choose among
    // the pods met, and a pod that a query leaves unasked keeps its volume where the last one that asked it left it,
    // which no answer reads.
    const cRayProbe probe(ray);
    for (const cHullPod& hull : m_HullPods)
    {
        tVec3<float> hitPoint;
        const int answer = hull.m_Pod->IntersectProbe(&hitPoint, nullptr, probe);
        if (answer == cSurfacePod::RAY_HIT || (answer == cSurfacePod::RAY_STARTS_INSIDE && !hull.m_IsShield))
            return hull.m_Pod;
    }
    return nullptr;
}

void cSpaceEntity::OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile)
{
    DamageHP2(m_Pods, blast, damage, projectile);
}

bool cSpaceEntity::IgnoresDamageFrom(const cSpaceEntity* shooter) const
{
    return m_Status == STATUS_DYING || (shooter && shooter->m_Owner == m_Owner) || m_Invulnerable;
}

void cSpaceEntity::CountDamageDealt(const cSpaceEntity* shooter, float damage) const
{
    if (shooter && shooter->m_Owner)
        shooter->m_Owner->GetStatistics().m_DamageDealt += damage;
}

void cSpaceEntity::DamageHP2(const std::vector<tProductPtr<cPod>>& pods, const sphere3& blast, float damage,
                             cBulletEntity* projectile)
{
    ProgLog.Write("cSpaceEntity::DamageHP2  iHP:%f", damage);
    cSpaceEntity* shooter = ShooterOf(projectile);
    if (IgnoresDamageFrom(shooter))
        return;
    CountDamageDealt(shooter, damage);
    for (const tProductPtr<cPod>& owned : pods)
    {
        auto* pod = KindCast<cSurfacePod>(owned.get());
        if (!pod || pod->IsKindOf<cShieldPod>())
            continue;
        const float distance = pod->GetDistance(blast.center);
        if (distance <= blast.radius)
            pod->DamageHP(distance <= 0 ? damage : damage * (1 - distance / blast.radius), projectile);
    }
    RevealShooterToAllies(shooter);
}

void cSpaceEntity::DamageHP1(float damage, cBulletEntity* projectile)
{
    ProgLog.Write("cSpaceEntity::DamageHP1  iHP:%f", damage);
    cSpaceEntity* shooter = ShooterOf(projectile);
    if (IgnoresDamageFrom(shooter))
        return;
    CountDamageDealt(shooter, damage);
    AddHP(-damage);
    SetLastAttacker(shooter);
    if (m_Status == STATUS_ALIVE && m_HP <= 0)
    {
        Death();
        PlayEnemyDestroyedReply(shooter);
    }
    LogHit(damage);
    RevealShooterToAllies(shooter);
}

void cSpaceEntity::ScriptDamageHP(float hullDamage, float podMin, float podMax, bool withEffect, cSpaceEntity* attacker)
{
    ProgLog.Write("cSpaceEntity::ScriptDamageHP  iHullHP:%f iPodMinHP:%f iPodMaxHP:%f iWithEffect:%d", hullDamage,
                  podMin, podMax, withEffect ? 1 : 0);
    if (m_Invulnerable || m_Status == STATUS_DYING)
        return;
    MultiLog.Write("WP ScriptDamageHP En:%x Dm:%f %f %f", GetID(), hullDamage, podMin, podMax);
    SetLastAttacker(attacker);
    constexpr int SCRIPT_DAMAGE_CHANNEL = 14;
    constexpr int RANDOM_RANGE = 32767;
    // One draw for every pod, in pod order, even where the minimum is the maximum: the machines must stay in step.
    for (cSurfacePod* pod : PodsOfKind<cSurfacePod>())
    {
        const int draw = Random(SCRIPT_DAMAGE_CHANNEL, 0, RANDOM_RANGE);
        pod->ScriptDamageHP(static_cast<float>(podMin + (podMax - podMin) * draw / 32767.0), withEffect);
    }
    DamageHP1(hullDamage, nullptr);
}

void cSpaceEntity::RepairHP(float amount, float maxHPPercentage)
{
    ProgLog.Write("cSpaceEntity::RepairHP  iHP:%f MaxHpPercentage:%f", amount, maxHPPercentage);
    if (m_Status == STATUS_DYING)
        return;
    for (cSurfacePod* pod : PodsOfKind<cSurfacePod>())
        pod->RepairHP(amount, maxHPPercentage);
    if (maxHPPercentage < 0 || maxHPPercentage > GetHPPercent() + 0.01f)
        AddHP(amount);
    // A negative repair can kill.
    if (m_Status == STATUS_ALIVE && m_HP <= 0)
        Death();
}

void cSpaceEntity::Death()
{
    if (m_Model)
    {
        const tVec3<float> position = GetPosition();
        MultiLog.Write("Death  EntityID: %x  StringID: %16s  CachedSize: %.10f  x: %.10f  y: %.10f  z: %.10f", GetID(),
                       m_StringID, m_CachedSize, position.x, position.y, position.z);
    }
    if (m_Status == STATUS_DYING)
        return;
    NotifyScriptOfDeath();
    // The listeners still see the entity alive; afterwards nobody waits for its death any more.
    if (!GetEvents().Fire(ENTITY_EVENT_DESTROYED, ENTITY_PARAM_ALL))
        return;
    GetEvents().Remove(ENTITY_EVENT_DESTROYED);
    m_Status = STATUS_DYING;
    if (m_Effects)
        m_Effects->StopAll();
    const bool longDeath = CanDieLong();
    if (longDeath)
        LetPodsDie();
    if (m_Model)
    {
        FlagModelObjects(*m_Model);
        SwitchOffAlphaGlow();
    }
    m_HP = 0;
    if (m_DroneController)
        DestroyDrones();
    GameTimerServer().RemoveAll(this);
    constexpr float LONG_DEATH = 25.0f;
    constexpr float SHORT_DEATH = 0.01f;
    m_DyingCountDown = longDeath ? LONG_DEATH : SHORT_DEATH;
    m_DyingSpeed = GetVelocity().Length();
    GameTimerServer().Add(MakeCallback<&cSpaceEntity::DyingRefresh>(this), CHANNEL_SKIP_50HZ);
}

void cSpaceEntity::LetPodsDie()
{
    for (cSurfacePod* pod : PodsOfKind<cSurfacePod>())
    {
        if (auto* body = KindCast<cBodyPod>(pod))
            body->m_DeathEffectIndex = m_DeathEffectIndex;
        pod->Kill();
    }
}

void cSpaceEntity::FlagModelObjects(c3dNode& node)
{
    for (c3dNode* child : node.GetNodes())
    {
        if (auto* object = KindCast<c3dObject>(child))
            object->m_SceneFlag = true;
        FlagModelObjects(*child);
    }
}

void cSpaceEntity::SwitchOffAlphaGlow()
{
    // A layer that added the texture's alpha to the diffuse colour lit the hull from within; the dead hull passes
    // the diffuse colour alone.
    constexpr auto TEXTURE_ALPHA = static_cast<eTextureArg>(static_cast<uint32_t>(eTextureArg::Texture) |
                                                            static_cast<uint32_t>(eTextureArg::AlphaReplicate));
    for (const tRef<cMaterial>& material : m_Model->m_Materials)
    {
        if (!material)
            continue;
        for (cMaterialPass& pass : material->GetPasses())
            for (int index = 0; index < pass.GetLayerCount(); ++index)
            {
                cMaterialLayer& layer = pass.GetLayer(index);
                if (layer.ColorArg1 == TEXTURE_ALPHA && layer.ColorArg2 == eTextureArg::Diffuse &&
                    layer.ColorOp == eTextureOp::Add)
                    layer.ColorOp = eTextureOp::SelectArg2;
            }
    }
}

void cSpaceEntity::LogHit(float damage) const
{
    // A ship is logged by its group, and not at all without one.
    if (const CString* group = FindGroupStringID())
        MultiLog.Write("SID:%s  HP: %f  DELTA: %f", *group, m_HP, damage);
    else if (!IsShip())
        MultiLog.Write("EID:%d  HP: %f  DELTA: %f", GetID(), m_HP, damage);
}

std::optional<tVec3<float>> cSpaceEntity::IntersectRay(const line3& ray)
{
    tVec3<float> point;
    if (FindPodHitByRay(ray, &point))
        return point;
    return std::nullopt;
}

bool cSpaceEntity::CanDieLong() const
{
    const auto* ship = KindCast<cShip>(this);
    return !ship || ship->m_CanMakeWreck || ship->m_DestructedByScript;
}

cSpaceEntity* cSpaceEntity::ShooterOf(const cBulletEntity* projectile)
{
    return projectile ? projectile->GetSourceEntity() : nullptr;
}

bool cSpaceEntity::IsShip() const
{
    return IsKindOf<cShip>();
}

const CString* cSpaceEntity::FindGroupStringID() const
{
    const auto* ship = KindCast<cShip>(this);
    return ship && ship->GetGroup() ? &ship->GetGroup()->GetStringID() : nullptr;
}

void cSpaceEntity::RevealShooterToAllies(cSpaceEntity* shooter)
{
    constexpr int ALLIANCE = 2;
    const auto* ship = KindCast<cShip>(shooter);
    cGroup* group = ship ? ship->GetGroup() : nullptr;
    if (!group || !m_Owner)
        return;
    const int count = WorldEmpireCount();
    for (int index = 0; index < count; ++index)
        if (const cEmpire* empire = WorldEmpire(index); empire && m_Owner->GetRelation(*empire) == ALLIANCE)
            group->SetVisibleTo(empire, true);
}

void cSpaceEntity::PlayEnemyDestroyedReply(const cSpaceEntity* shooter)
{
    // The player hears it when a ship of the player's destroys an enemy ship that has a voice.
    constexpr float REPLY_VOLUME = 80.0f;
    const auto* ship = KindCast<cShip>(this);
    const cEmpire* player = LocalPlayerEmpire();
    if (!ship || !ship->HasSelectionSound() || !shooter || !player || m_Owner == player || shooter->m_Owner != player)
        return;
    cReplyingUnit unit;
    unit.m_InShownSystem = IsInShownSolarSystem();
    unit.m_Male = ship->GetGroup() && ship->GetGroup()->m_Gender;
    unit.m_UnderProduction = ship->m_UnderProduction;
    cSoundServer::Get().PlayUnitReply("EnemyDestroyed", unit, REPLY_VOLUME);
}

void cSpaceEntity::DestroyDrones()
{
    m_DroneController->DestroyAll();
}

void cSpaceEntity::NotifyScriptOfDeath()
{
    // The group loses its last ship.
    const auto* ship = KindCast<cShip>(this);
    const cWorld* world = cWorld::GetIfExists();
    if (ship && ship->GetGroup() && ship->GetGroup()->GetShipCount() == 1 && world && world->GetMainScript())
        world->GetMainScript()->OnDeath(ship->GetGroup()->GetStringID());
}
