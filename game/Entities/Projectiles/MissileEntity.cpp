#include "game/Entities/Projectiles/MissileEntity.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"

#include <algorithm>

cMissileEntity::~cMissileEntity()
{
    StopFlightTick();
}

void cMissileEntity::RegisterMembers(cMemberTable& members) const
{
    cBulletEntity::RegisterMembers(members);
    using C = cMissileEntity;
    cFlightState::RegisterClockMembers(members, &C::m_Flight);
    members.AddMember<C>("Pos", [](C& m) -> auto& { return m.m_Flight.m_Pos; });
    members.AddMember("Velocity", &C::m_Velocity);
    members.AddMember("VelocityDir", &C::m_VelocityDir);
    members.AddMember<C>("Distance", [](C& m) -> auto& { return m.m_Flight.m_Distance; });
}

void cMissileEntity::Startup()
{
    cBulletEntity::Startup();
    if (m_ActiveRefresh)
        StartFlightTick(MakeCallback<&cMissileEntity::Refresh20>(this));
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
    const mat4x4* world = BeginFlight(m_Flight);
    if (!world)
        return;
    m_VelocityDir = world->Row(0).Normalized();
    m_Velocity = m_StartSpeed * m_VelocityDir;
    TakeOff(MakeCallback<&cMissileEntity::Refresh20>(this));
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
    const float clock = AdvanceFlightClock(m_Flight);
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
    return KeepFlying(m_Flight);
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
    StopFlightTick();
}

bool cMissileEntity::Refresh()
{
    return RefreshFlight();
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
    LayShootEffect(m_Flight, m_Velocity.Normalized(), m_Velocity);
}
