#include "game/Entities/Projectiles/ShootEntity.h"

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
#include "game/Settings/GameParameters.h"

#include <cmath>

cShootEntity::~cShootEntity()
{
    Unsubscribe();
}

void cShootEntity::RegisterMembers(cMemberTable& members) const
{
    cBulletEntity::RegisterMembers(members);
    using C = cShootEntity;
    members.AddMember<C>("Refresh20Counter", [](C& s) -> auto& { return s.m_Flight.m_Refresh20Counter; });
    members.AddMember<C>("TimeCalcDestination", [](C& s) -> auto& { return s.m_Flight.m_TimeCalcDestination; });
    members.AddMember<C>("OnDstCounter", [](C& s) -> auto& { return s.m_Flight.m_OnDstCounterBits; });
    members.AddMember<C>("OnDstPos", [](C& s) -> auto& { return s.m_Flight.m_OnDstPos; });
    members.AddMember<C>("OnDstNorm", [](C& s) -> auto& { return s.m_Flight.m_OnDstNorm; });
    members.AddMember<C>("Axis", [](C& s) -> auto& { return s.m_Flight.m_Axis; });
    members.AddMember("Dir", &C::m_Dir);
    members.AddMember<C>("Pos", [](C& s) -> auto& { return s.m_Flight.m_Pos; });
    members.AddMember<C>("Distance", [](C& s) -> auto& { return s.m_Flight.m_Distance; });
}

void cShootEntity::Subscribe()
{
    GameTimerServer().Add(MakeCallback<&cShootEntity::Refresh20>(this), TickChannel(CHANNEL_SKIP_20HZ));
}

void cShootEntity::Unsubscribe()
{
    GameTimerServer().Remove(this, TickChannel(CHANNEL_SKIP_20HZ));
}

void cShootEntity::Startup()
{
    cBulletEntity::Startup();
    if (m_ActiveRefresh)
        Subscribe();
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
    c3dNode* node = m_SourceNode.Get();
    // Without a source, or a source node to leave from, there is nothing to fire from.
    if (!m_SourceEntity || !node)
        return;
    m_ActiveRefresh = true;
    m_Flight.m_Refresh20Counter = 1;
    m_Flight.m_TimeCalcDestination = 1;
    m_Flight.m_Distance = 0;
    const mat4x4& world = node->GetWorldMatrix();
    m_Dir = world.Row(0).Normalized();
    m_Flight.m_Axis = world.Row(2).Normalized();
    m_Flight.m_Pos = world.Translation();
    FaceFlight();
    SetVisible(true);
    Unsubscribe();
    Subscribe();
    if (m_Effects && GetBulletBase())
        m_Effects->PlayAndStart(GetBulletBase()->m_ShootEffect, true);
    CalcDestination();
}

uint32_t cShootEntity::Refresh20()
{
    PROFILE_SCOPE("Bullet", "ShootEntity_Refresh20");
    const float clock = 100 * GameTimerServer().GetFrameTime();
    m_Flight.m_Refresh20Counter += clock;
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
    if (m_Flight.m_Refresh20Counter - m_Flight.m_TimeCalcDestination >= 20)
    {
        m_Flight.m_TimeCalcDestination = m_Flight.m_Refresh20Counter;
        CalcDestination();
    }
    return TIMER_KEEP;
}

void cShootEntity::CalcDestination()
{
    PredictDestination(m_Flight, line3(m_Flight.m_Pos, m_Dir), m_StartSpeed);
}

bool cShootEntity::Refresh()
{
    PROFILE_SCOPE("Bullet", "MissileEntity_Refresh");
    if (m_ActiveRefresh || IsAnyEffectPlaying())
        return true;
    SetVisible(false);
    return false;
}

void cShootEntity::UpdateVisuals()
{
    if (!m_Visible)
        return;
    if (m_Model)
        m_Model->SetPosition(m_Flight.m_Pos);
    if (cEffect* effect = GetBulletBase() ? PlayingEffect(GetBulletBase()->m_ShootEffect) : nullptr)
    {
        effect->ClearVectors();
        effect->AddVector(m_Dir);
        effect->AddVector(m_Flight.m_Axis);
        effect->ClearPositions();
        effect->AddPosition<Effect::cPosWorldSpace>(m_Flight.m_Pos);
        effect->AddPosition<Effect::cPosWorldSpace>(m_Flight.m_Pos - m_StartSpeed * m_Dir);
    }
}
