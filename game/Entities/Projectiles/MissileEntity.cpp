#include "game/Entities/Projectiles/MissileEntity.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"

#include <algorithm>

cMissileEntity::~cMissileEntity()
{
    Unsubscribe();
}

void cMissileEntity::RegisterMembers(cMemberTable& members) const
{
    cBulletEntity::RegisterMembers(members);
    using C = cMissileEntity;
    members.AddMember<C>("Refresh20Counter", [](C& m) -> auto& { return m.m_Flight.m_Refresh20Counter; });
    members.AddMember<C>("TimeCalcDestination", [](C& m) -> auto& { return m.m_Flight.m_TimeCalcDestination; });
    members.AddMember<C>("OnDstCounter", [](C& m) -> auto& { return m.m_Flight.m_OnDstCounterBits; });
    members.AddMember<C>("OnDstPos", [](C& m) -> auto& { return m.m_Flight.m_OnDstPos; });
    members.AddMember<C>("OnDstNorm", [](C& m) -> auto& { return m.m_Flight.m_OnDstNorm; });
    members.AddMember<C>("Axis", [](C& m) -> auto& { return m.m_Flight.m_Axis; });
    members.AddMember<C>("Pos", [](C& m) -> auto& { return m.m_Flight.m_Pos; });
    members.AddMember("Velocity", &C::m_Velocity);
    members.AddMember("VelocityDir", &C::m_VelocityDir);
    members.AddMember<C>("Distance", [](C& m) -> auto& { return m.m_Flight.m_Distance; });
}

void cMissileEntity::Subscribe()
{
    GameTimerServer().Add(MakeCallback<&cMissileEntity::Refresh20>(this), TickChannel(CHANNEL_SKIP_20HZ));
}

void cMissileEntity::Unsubscribe()
{
    GameTimerServer().Remove(this, TickChannel(CHANNEL_SKIP_20HZ));
}

void cMissileEntity::Startup()
{
    cBulletEntity::Startup();
    if (m_ActiveRefresh)
        Subscribe();
}

void cMissileEntity::OnTargetChanging(cSpaceEntity* target)
{
    // The order of the list is kept: counter-measures walk it and draw random numbers in its order, which must not
    // depend on when each machine happened to let a missile go.
    if (cSpaceEntity* old = m_TargetEntity.Get())
        if (auto it = std::ranges::find(old->m_EnemyMissiles, static_cast<cEntity*>(this));
            it != old->m_EnemyMissiles.end())
            old->m_EnemyMissiles.erase(it);
    if (target)
        target->m_EnemyMissiles.push_back(this);
}

void cMissileEntity::Launch()
{
    c3dNode* node = m_SourceNode.Get();
    // Without a source, or a source node to leave from, there is nothing to fire from.
    if (!m_SourceEntity || !node)
        return;
    m_ActiveRefresh = true;
    m_Flight.m_Refresh20Counter = 1;
    m_Flight.m_TimeCalcDestination = 1;
    m_Flight.m_Distance = 0;
    const mat4x4& world = node->GetWorldMatrix();
    m_Flight.m_Pos = world.Translation();
    m_Flight.m_Axis = world.Row(2).Normalized();
    m_VelocityDir = world.Row(0).Normalized();
    m_Velocity = m_StartSpeed * m_VelocityDir;
    SetVisible(true);
    Unsubscribe();
    Subscribe();
    if (m_Effects && GetBulletBase())
        m_Effects->PlayAndStart(GetBulletBase()->m_ShootEffect, true);
    CalcDestination();
}

void cMissileEntity::EndFlight()
{
    if (m_Effects && GetBulletBase())
        m_Effects->StopEffect(GetBulletBase()->m_ShootEffect, true);
    PlaySelfDestructEffect(m_Flight.m_Pos, m_Velocity);
    m_ActiveRefresh = false;
}

uint32_t cMissileEntity::Refresh20()
{
    PROFILE_SCOPE("Bullet", "MissileEntity_Refresh20");
    const float clock = 100 * GameTimerServer().GetFrameTime();
    m_Flight.m_Refresh20Counter += clock;
    const cSpaceEntity* target = m_TargetEntity.Get();
    if (!target || !target->IsAlive() || m_Flight.m_Distance >= m_FireRange)
    {
        EndFlight();
        return TIMER_REMOVE;
    }
    if (Arrive(m_Flight, m_Damage, m_VelocityDir) == eArrival::ENDED)
        return TIMER_REMOVE;
    m_Flight.m_Pos += clock * m_Velocity;
    Steer();
    m_Flight.m_Distance += clock * m_Velocity.Length();
    if (m_Flight.m_Refresh20Counter - m_Flight.m_TimeCalcDestination >= 20)
    {
        m_Flight.m_TimeCalcDestination = m_Flight.m_Refresh20Counter;
        CalcDestination();
    }
    return TIMER_KEEP;
}

void cMissileEntity::Steer()
{
    // Without an aim node the missile aims at the entity itself.
    const c3dNode* aimNode = m_TargetNode.Get();
    const cSpaceEntity* target = m_TargetEntity.Get();
    const tVec3<float> aim = aimNode ? aimNode->GetWorldPosition() : target->GetWorldPosition();
    const tVec3<float> toAim = (aim - m_Flight.m_Pos).Normalized();
    const float speed = m_Velocity.Length();
    if (speed == 0)
        m_Velocity = m_Acceleration * m_VelocityDir;
    else
    {
        m_VelocityDir = m_Velocity * (1 / speed);
        m_Velocity += m_Acceleration * m_VelocityDir;
        const tVec3<float> turn = Cross(Cross(m_Velocity, toAim), m_Velocity).Normalized();
        m_Velocity += m_MaxAngular * turn;
    }
    if (const float length = m_Velocity.Length(); length > m_MaxSpeed)
        m_Velocity = m_Velocity * (m_MaxSpeed / length);
}

void cMissileEntity::CalcDestination()
{
    const float speed = m_Velocity.Length();
    if (speed == 0)
        return;
    PredictDestination(m_Flight, line3(m_Flight.m_Pos, m_Velocity * (1 / speed)), speed);
}

void cMissileEntity::SelfDestruct()
{
    if (!m_ActiveRefresh)
        return;
    EndFlight();
    Unsubscribe();
}

bool cMissileEntity::Refresh()
{
    PROFILE_SCOPE("Bullet", "MissileEntity_Refresh");
    if (m_ActiveRefresh || IsAnyEffectPlaying())
        return true;
    SetVisible(false);
    return false;
}

void cMissileEntity::UpdateVisuals()
{
    if (!m_Visible)
        return;
    if (m_Model)
    {
        m_Model->SetRotation(QuatFromAxAng(Cross(m_VelocityDir, Vec3UnitX).Normalized(), Acos(m_VelocityDir.x)));
        m_Model->SetPosition(m_Flight.m_Pos);
    }
    if (cEffect* effect = GetBulletBase() ? PlayingEffect(GetBulletBase()->m_ShootEffect) : nullptr)
    {
        effect->ClearVectors();
        effect->AddVector(m_Velocity.Normalized());
        effect->AddVector(m_Flight.m_Axis);
        effect->ClearPositions();
        effect->AddPosition<Effect::cPosWorldSpace>(m_Flight.m_Pos);
        effect->AddPosition<Effect::cPosWorldSpace>(m_Flight.m_Pos - m_Velocity);
    }
}
