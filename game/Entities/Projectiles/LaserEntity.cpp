#include "game/Entities/Projectiles/LaserEntity.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Pods/ShieldPod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <cmath>

cLaserEntity::~cLaserEntity()
{
    Unsubscribe();
}

void cLaserEntity::RegisterMembers(cMemberTable& members) const
{
    cBulletEntity::RegisterMembers(members);
    members.AddMember("Duration", &cLaserEntity::m_Duration);
    members.AddMember("Refresh10Counter", &cLaserEntity::m_Refresh10Counter);
}

void cLaserEntity::InitFromBase(const cBaseProduct& base)
{
    cBulletEntity::InitFromBase(base);
    const cEffect* effect = m_Effects && GetBulletBase() ? m_Effects->Play(GetBulletBase()->m_ShootEffect) : nullptr;
    m_Duration = effect ? effect->GetDefinition().m_duration : 0;
}

void cLaserEntity::Subscribe()
{
    GameTimerServer().Add(MakeCallback<&cLaserEntity::Refresh10>(this), TickChannel(CHANNEL_SKIP_10HZ_B));
}

void cLaserEntity::Unsubscribe()
{
    GameTimerServer().Remove(this, TickChannel(CHANNEL_SKIP_10HZ_B));
}

void cLaserEntity::Startup()
{
    cBulletEntity::Startup();
    if (m_ActiveRefresh)
        Subscribe();
}

void cLaserEntity::Launch()
{
    m_ActiveRefresh = true;
    m_Refresh10Counter = m_Duration / 10;
    SetVisible(true);
    Unsubscribe();
    Subscribe();
    if (m_Effects && GetBulletBase())
        m_Effects->PlayAndStart(GetBulletBase()->m_ShootEffect, true);
}

bool cLaserEntity::BeamRay(line3& ray) const
{
    const c3dNode* node = m_SourceNode.Get();
    if (!node)
        return false;
    const mat4x4& world = node->GetWorldMatrix();
    ray = line3(world.Translation(), world.Row(0).Normalized());
    return true;
}

bool cLaserEntity::FindBeamHit(const line3& ray, cRayHit& hit) const
{
    return NewRayIntersect(hit, ray, m_TargetEntity.Get(), m_SourceEntity.Get(), m_SolarSystemID) &&
           hit.m_DistanceSq <= m_FireRange * m_FireRange;
}

uint32_t cLaserEntity::Refresh10()
{
    PROFILE_SCOPE("Bullet", "LaserEntity_Refresh10");
    line3 ray;
    // A source without its firing node ends the beam as a lost source does.
    if (m_Refresh10Counter < 0 || !m_SourceEntity || !BeamRay(ray))
    {
        m_ActiveRefresh = false;
        return TIMER_REMOVE;
    }
    const float frameTime = GameTimerServer().GetFrameTime();
    if (frameTime == 0)
        return TIMER_KEEP;
    const float step = 10 * frameTime;
    cRayHit hit;
    if (FindBeamHit(ray, hit))
    {
        float damage = m_Damage;
        if (KindCast<cShieldPod>(hit.m_Pod))
            damage *= Pow(std::abs(Dot(ray.direction, hit.m_Normal)), cGameParameters::Get().WeaponShieldDamagePow);
        const float share = std::min(step, m_Refresh10Counter) / std::max(m_Duration / 10, 1.0f);
        DamageTarget(hit.m_Entity, hit.m_Pod, hit.m_Position, share * damage, share * m_Kill);
    }
    m_Refresh10Counter -= step;
    return TIMER_KEEP;
}

bool cLaserEntity::Refresh()
{
    PROFILE_SCOPE("Bullet", "LaserEntity_Refresh");
    if (m_ActiveRefresh || (m_SourceEntity && IsAnyEffectPlaying()))
        return true;
    SetVisible(false);
    return false;
}

void cLaserEntity::UpdateVisuals()
{
    line3 ray;
    if (!m_Visible || !m_SourceEntity || !BeamRay(ray))
        return;
    const mat4x4& world = m_SourceNode.Get()->GetWorldMatrix();
    const tVec3<float> up = world.Row(2).Normalized();
    cRayHit hit;
    const bool struck = FindBeamHit(ray, hit);
    const tVec3<float> end = struck ? hit.m_Position : ray.point + m_FireRange * ray.direction;
    if (m_Model)
    {
        mat4x4 placed = world;
        for (int row = 0; row < 3; ++row)
            placed.SetRow(row, world.Row(row).Normalized());
        m_Model->SetLocalMatrix(placed);
    }
    cEffect* effect = GetBulletBase() ? PlayingEffect(GetBulletBase()->m_ShootEffect) : nullptr;
    if (!effect)
        return;
    effect->ClearValues();
    effect->AddValue(m_FireRange);
    effect->ClearVectors();
    effect->AddVector(up);
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosWorldSpace>(ray.point);
    effect->AddPosition<Effect::cPosWorldSpace>(end);
    if (struck)
        PlayHitEffect(hit.m_Entity, hit.m_Pod, hit.m_Position, hit.m_Normal);
}
