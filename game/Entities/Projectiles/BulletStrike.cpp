// The part of a projectile that strikes: the damage of a hit, its effects, and the prediction and arrival of the
// kinds that fly.
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/Effects/Anchors/PosEntitySpace.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Special/Infector.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int DAMAGE_RANDOM_CHANNEL = 14;
constexpr float MAX_KILL_ARMOUR = 90;
constexpr int FIGHTER_CLASS = 1;

enum eRaceWeaponBranch
{
    RACE_WEAPON_STUN_DRIVES = 1,
    RACE_WEAPON_STUN_WEAPONS = 2,
    RACE_WEAPON_VAMPIRE = 3
};

/// Succeeds at a roll of at most the chance, so that a chance of 0 still succeeds once in 101.
bool RollStun(float chance)
{
    const int roll = Random(DAMAGE_RANDOM_CHANNEL, 0, 100);
    return static_cast<float>(roll) <= chance;
}

template <class PodKind> void StunGroupPods(cSpaceEntity* entity)
{
    const cShip* ship = KindCast<cShip>(entity);
    const cGroup* group = ship ? ship->GetGroup() : nullptr;
    if (!group)
        return;
    for (cShip* member : group->GetMembers())
        if (member)
            for (const tProductPtr<cPod>& pod : member->GetPods())
                if (PodKind* kind = KindCast<PodKind>(pod.get()))
                    kind->StunDefault();
}

tVec3<float> ToEntitySpace(const cSpaceEntity& entity, const tVec3<float>& position)
{
    const cModel* model = entity.GetModel();
    if (!model)
        return position;
    mat4x4 inverse = model->GetWorldMatrix();
    inverse.InvertOrthogonal();
    return inverse.TransformPoint(position);
}
} // namespace

void cBulletEntity::SignalHit(cSpaceEntity* entity)
{
    if (entity)
        entity->DamageHP1(0, nullptr);
}

void cBulletEntity::DamageTarget(cSpaceEntity* entity, cPod* pod, const tVec3<float>& position, float damage,
                                 float kill)
{
    if (!entity || !pod)
        return;
    const bool aliveBefore = entity->IsAlive();
    // A planet's satellite controller answers for its satellite: a hit on it strikes the satellite.
    const auto* controller = KindCast<cSatelliteControllerPod>(pod);
    cSatelliteEntity* satellite = controller ? controller->GetSatellite() : nullptr;
    const bool satelliteAliveBefore = satellite && satellite->IsAlive();
    const int type = GetProjectileType();

    if (cShieldPod* shield = KindCast<cShieldPod>(pod); shield && type == PROJECTILE_ION)
    {
        if (!m_SpecialEffectDone)
        {
            m_SpecialEffectDone = true;
            MultiLog.Write("WP DamageTarget En:%x Dm:%f", entity->GetID(), damage);
            if (RollStun(m_StunChance))
                shield->StunDefault();
        }
    }
    else if (cBodyPod* body = KindCast<cBodyPod>(pod))
    {
        const cSpaceEntity* owner = body->GetOwner();
        const float armour =
            std::clamp(owner ? owner->GetModifier(MODIFIER_KILLOFF_REDUCER) : 0.0f, 0.0f, MAX_KILL_ARMOUR);
        body->DamageColony(kill - kill * armour / 100, this);
    }

    if (type == PROJECTILE_VAREK)
        ApplyRaceWeapon(entity, damage);

    damage = FighterFactor(entity, damage);
    const bool hitShip = KindCast<cShip>(entity) != nullptr;

    // The damage may end the target and so clear the link.
    const cSpaceEntity* target = m_TargetEntity.Get();
    ApplyHitPoints(entity, pod, position, damage);

    // The credit is for the target's end, also for that of a satellite aimed at and struck through its planet.
    cSpaceEntity* source = m_SourceEntity.Get();
    if (source && entity == target && aliveBefore && !entity->IsAlive())
        source->OnEnemyKilled(entity);
    else if (source && satellite && satellite == target && satelliteAliveBefore && !satellite->IsAlive())
        source->OnEnemyKilled(satellite);

    // An infector's hit on a ship works on the group that the infector's group attacks. It comes last, as it may
    // destroy that group, and the hit ship with it.
    if (auto* infector = KindCast<cInfector>(source); infector && hitShip)
        infector->Infect();
}

void cBulletEntity::ApplyRaceWeapon(cSpaceEntity* entity, float damage)
{
    switch (m_SourceClassID)
    {
    case RACE_WEAPON_STUN_DRIVES:
    case RACE_WEAPON_STUN_WEAPONS:
        if (m_SpecialEffectDone || !RollStun(m_StunChance))
            return;
        m_SpecialEffectDone = true;
        if (m_SourceClassID == RACE_WEAPON_STUN_DRIVES)
            StunGroupPods<cDrivePod>(entity);
        else
            StunGroupPods<cWeaponPod>(entity);
        return;
    case RACE_WEAPON_VAMPIRE:
        if (cSpaceEntity* source = m_SourceEntity.Get(); source && RollStun(m_StunChance))
        {
            const cShip* ship = KindCast<cShip>(source);
            const cGroup* group = ship ? ship->GetGroup() : nullptr;
            const float vampire = group ? group->GetModifier(MODIFIER_VAREK_BLASTER_VAMP_MULTIPLIER) : 0.0f;
            if (vampire != 0)
                source->RepairHP(vampire / 100 * damage, -1);
        }
        return;
    default:
        return;
    }
}

float cBulletEntity::FighterFactor(const cSpaceEntity* entity, float damage) const
{
    const cShip* ship = KindCast<cShip>(entity);
    if (!ship || m_SourceClassID != FIGHTER_CLASS || ship->GetClassSize() != FIGHTER_CLASS)
        return damage;
    damage *= cGameParameters::Get().FighterVsFighterDamageMultiplier;
    const cShip* source = KindCast<cShip>(m_SourceEntity.Get());
    const cGroup* group = source ? source->GetGroup() : nullptr;
    if (const float factor = group ? group->GetModifier(MODIFIER_FIGHTER_VS_FIGHTER_DAMAGE) : 0.0f; factor != 0)
        damage *= factor;
    return damage;
}

void cBulletEntity::ApplyHitPoints(cSpaceEntity* entity, cPod* pod, const tVec3<float>& position, float damage)
{
    cSurfacePod* surface = KindCast<cSurfacePod>(pod);
    if (!surface)
        return;
    if (m_AreaEffect == 0)
    {
        surface->DamageHP(damage, this);
        return;
    }
    if (KindCast<cPlanet>(entity))
    {
        surface->DamageHP(damage * cGameParameters::Get().PlanetAreaEffectDamageMultiplier, this);
        return;
    }
    surface->DamageHP(damage, this);
    if (const cShieldPod* shield = KindCast<cShieldPod>(pod))
        damage = shield->AbsorbDamage(damage, this);
    if (cSpaceEntity* owner = surface->GetOwner())
        owner->OnDamageHP2(sphere3{position, m_AreaEffect}, damage, this);
}

cEffect* cBulletEntity::PlayingEffect(int slot) const
{
    cEffect* effect = m_Effects ? m_Effects->Play(slot) : nullptr;
    return effect && effect->IsPlaying() ? effect : nullptr;
}

namespace
{
void PlayShieldEffect(cEffect* effect, cShieldPod* pod, const tVec3<float>& position, const tVec3<float>& normal)
{
    cSpaceEntity* owner = pod->GetOwner();
    if (!effect || effect->IsPlaying() || !owner)
        return;
    // A shield effect that still runs is not restarted, so that rapid hits show one.
    const mat4x4 world = owner->GetModel() ? owner->GetModel()->GetWorldMatrix() : IdentityMat4x4;
    effect->ClearVectors();
    effect->AddVector(normal);
    for (int row = 0; row < 3; ++row)
        effect->AddVector(world.Row(row).Normalized());
    const cBaseSurfacePod* description = pod->GetSurfaceDescription();
    effect->AddVector(description ? description->m_EllipsoidSize : tVec3<float>());
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosEntitySpace>(*owner, ToEntitySpace(*owner, position));
    effect->AddPosition<Effect::cPosEntitySpace>(*owner, tVec3<float>());
    effect->Start(true);
}

void PlayEntityEffect(cEffect* effect, cSpaceEntity* entity, const tVec3<float>& position, const tVec3<float>& normal)
{
    if (!effect || effect->IsPlaying() || !entity)
        return;
    effect->ClearVectors();
    effect->AddVector(normal);
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosEntitySpace>(*entity, ToEntitySpace(*entity, position));
    effect->Start(true);
}
} // namespace

void cBulletEntity::PlayOnShieldEffect(cShieldPod* pod, const tVec3<float>& position, const tVec3<float>& normal)
{
    if (pod && m_Effects && GetBulletBase())
        PlayShieldEffect(m_Effects->Play(GetBulletBase()->m_OnShieldEffect), pod, position, normal);
}

void cBulletEntity::PlayOnPlanetShieldEffect(cShieldPod* pod, const tVec3<float>& position, const tVec3<float>& normal)
{
    if (pod && m_Effects && GetBulletBase())
        PlayShieldEffect(m_Effects->Play(GetBulletBase()->m_OnPlanetShieldEffect), pod, position, normal);
}

void cBulletEntity::PlayOnTargetEffect(cSpaceEntity* entity, const tVec3<float>& position, const tVec3<float>& normal)
{
    if (m_Effects && GetBulletBase())
        PlayEntityEffect(m_Effects->Play(GetBulletBase()->m_OnTargetEffect), entity, position, normal);
}

void cBulletEntity::PlayOnPlanetEffect(cSpaceEntity* planet, const tVec3<float>& position, const tVec3<float>& normal)
{
    if (m_Effects && GetBulletBase())
        PlayEntityEffect(m_Effects->Play(GetBulletBase()->m_OnPlanetEffect), planet, position, normal);
}

void cBulletEntity::PlaySelfDestructEffect(const tVec3<float>& position, const tVec3<float>& vector)
{
    cEffect* effect = m_Effects && GetBulletBase() ? m_Effects->Play(GetBulletBase()->m_SelfDestructEffect) : nullptr;
    if (!effect)
        return;
    effect->ClearVectors();
    effect->AddVector(vector);
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosWorldSpace>(position);
    effect->Start(true);
}

void cBulletEntity::PlayHitEffect(cSpaceEntity* entity, cPod* pod, const tVec3<float>& position,
                                  const tVec3<float>& normal)
{
    const bool planet = KindCast<cPlanet>(entity) != nullptr;
    if (cShieldPod* shield = KindCast<cShieldPod>(pod))
    {
        if (planet)
            PlayOnPlanetShieldEffect(shield, position, normal);
        else
            PlayOnShieldEffect(shield, position, normal);
    }
    else if (planet && KindCast<cBodyPod>(pod))
        PlayOnPlanetEffect(entity, position, normal);
    else
        PlayOnTargetEffect(entity, position, normal);
}

void cBulletEntity::PredictDestination(cFlightState& flight, const line3& ray, float speed)
{
    cRayHit hit;
    if (!NewRayIntersect(hit, ray, m_TargetEntity.Get(), m_SourceEntity.Get(), m_SolarSystemID))
    {
        SetDestination(nullptr, nullptr);
        return;
    }
    SetDestination(hit.m_Entity, hit.m_Pod);
    flight.SetOnDstCounter(std::sqrt(hit.m_DistanceSq) / speed + flight.m_Refresh20Counter);
    flight.m_OnDstPos = hit.m_Position;
    flight.m_OnDstNorm = hit.m_Normal;
}

eArrival cBulletEntity::Arrive(cFlightState& flight, float shieldDamage, const tVec3<float>& passageDirection)
{
    cSpaceEntity* destination = m_DestinationEntity.Get();
    cPod* pod = m_DestinationPod;
    if (!destination || !pod || flight.GetOnDstCounter() > flight.m_Refresh20Counter)
        return eArrival::NONE;
    PlayHitEffect(destination, pod, flight.m_OnDstPos, flight.m_OnDstNorm);
    cShieldPod* shield = KindCast<cShieldPod>(pod);
    const cBaseBulletEntity* base = GetBulletBase();
    if (shield && base && base->m_EnableShieldImmunize)
    {
        PassShield(flight, *destination, *shield, passageDirection);
        return eArrival::PASSED;
    }
    DamageTarget(destination, pod, flight.m_OnDstPos, shield ? shieldDamage : m_Damage, m_Kill);
    if (m_Effects && base)
        m_Effects->StopEffect(base->m_ShootEffect, true);
    m_ActiveRefresh = false;
    return eArrival::ENDED;
}

void cBulletEntity::PassShield(cFlightState& flight, cSpaceEntity& destination, cShieldPod& shield,
                               const tVec3<float>& direction)
{
    // The entity is looked up again: the signal may end it.
    const int destinationID = destination.GetID();
    SignalHit(&destination);
    cSpaceEntity* entity = FindProductByID<cSpaceEntity>(destinationID);
    if (!entity || entity != m_DestinationEntity.Get())
    {
        SetDestination(nullptr, nullptr);
        return;
    }
    shield.m_Enable = false;
    tVec3<float> position, normal;
    cPod* behind = entity->FindPodHitByRay(line3(flight.m_Pos, direction), &position, &normal);
    if (!behind)
        SetDestination(nullptr, nullptr);
    else
    {
        flight.m_TimeCalcDestination = flight.m_Refresh20Counter;
        SetDestination(entity, behind);
        flight.SetOnDstCounter(Distance(flight.m_Pos, position) / m_StartSpeed + flight.m_Refresh20Counter);
        flight.m_OnDstPos = position;
        flight.m_OnDstNorm = normal;
    }
    shield.m_Enable = true;
}
