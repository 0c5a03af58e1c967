#include "game/Entities/Projectiles/ShootEntity.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/EffectServer.h"
#include "game/Settings/GameParameters.h"

#include <cmath>

cShootEntity::~cShootEntity()
{
    StopFlightTick();
}

void cShootEntity::RegisterMembers(cMemberTable& members) const
{
    cBulletEntity::RegisterMembers(members);
    using C = cShootEntity;
    cFlightState::RegisterClockMembers(members, &C::m_Flight);
    members.AddMember("Dir", &C::m_Dir);
    members.AddMember<C>("Pos", [](C& s) -> auto& { return s.m_Flight.m_Pos; });
    members.AddMember<C>("Distance", [](C& s) -> auto& { return s.m_Flight.m_Distance; });
}

void cShootEntity::Startup()
{
    cBulletEntity::Startup();
    if (m_ActiveRefresh)
        StartFlightTick(MakeCallback<&cShootEntity::Refresh20>(this));
    if (m_Visible)
        FaceFlight();
}

void cShootEntity::FaceFlight()
{
    if (m_Model)
        m_Model->SetRotation(QuatFromAxAng(Cross(m_Dir, Vec3UnitX).Normalized(), Acos(m_Dir.x)));
}

void cShootEntity::Launch()
{
    const mat4x4* world = BeginFlight(m_Flight);
    if (!world)
        return;
    m_Dir = world->Row(0).Normalized();
    FaceFlight();
    TakeOff(MakeCallback<&cShootEntity::Refresh20>(this));
}

uint32_t cShootEntity::Refresh20()
{
    PROFILE_SCOPE("Bullet", "ShootEntity_Refresh20");
    const float clock = AdvanceFlightClock(m_Flight);
    const cBaseBulletEntity* base = GetBulletBase();
    if (m_Flight.m_Distance >= m_FireRange)
    {
        PlaySelfDestructEffect(m_Flight.m_Pos, m_StartSpeed * m_Dir);
        if (m_Effects && base)
            m_Effects->StopEffect(base->m_ShootEffect, true);
        m_ActiveRefresh = false;
        return TIMER_REMOVE;
    }
    const float facing = std::abs(Dot(m_Dir, m_Flight.m_OnDstNorm));
    const float shieldDamage = m_Damage * Pow(facing, cGameParameters::Get().WeaponShieldDamagePow);
    if (Arrive(m_Flight, shieldDamage, m_Dir) == eArrival::ENDED)
        return TIMER_REMOVE;
    m_Flight.m_Pos += clock * m_StartSpeed * m_Dir;
    m_Flight.m_Distance += clock * m_StartSpeed;
    return KeepFlying(m_Flight);
}

void cShootEntity::CalcDestination()
{
    PredictDestination(m_Flight, line3(m_Flight.m_Pos, m_Dir), m_StartSpeed);
}

bool cShootEntity::Refresh()
{
    return RefreshFlight();
}

void cShootEntity::UpdateVisuals()
{
    if (!m_Visible)
        return;
    if (m_Model)
        m_Model->SetPosition(m_Flight.m_Pos);
    LayShootEffect(m_Flight, m_Dir, m_StartSpeed * m_Dir);
}
