// The part of a projectile that the kinds that fly share: their launch, the clock of their tick, and how their shoot
// effect follows them.
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Projectiles/BulletEntity.h"

namespace
{
/// How long a flight keeps one prediction, in hundredths of a second.
constexpr float PREDICTION_PERIOD = 20;
} // namespace

const mat4x4* cBulletEntity::BeginFlight(cFlightState& flight)
{
    c3dNode* node = m_SourceNode.Get();
    if (!m_SourceEntity || !node)
        return nullptr;
    m_ActiveRefresh = true;
    flight.m_Refresh20Counter = 1;
    flight.m_TimeCalcDestination = 1;
    flight.m_Distance = 0;
    const mat4x4& world = node->GetWorldMatrix();
    flight.m_Pos = world.Translation();
    flight.m_Axis = world.Row(2).Normalized();
    return &world;
}

void cBulletEntity::TakeOff(cTimerCallback tick)
{
    SetVisible(true);
    StopFlightTick();
    StartFlightTick(std::move(tick));
    if (m_Effects && GetBulletBase())
        m_Effects->PlayAndStart(GetBulletBase()->m_ShootEffect, true);
    CalcDestination();
}

void cBulletEntity::StartFlightTick(cTimerCallback tick)
{
    GameTimerServer().Add(std::move(tick), TickChannel(CHANNEL_SKIP_20HZ));
}

void cBulletEntity::StopFlightTick()
{
    GameTimerServer().Remove(this, TickChannel(CHANNEL_SKIP_20HZ));
}

float cBulletEntity::AdvanceFlightClock(cFlightState& flight)
{
    const float clock = 100 * GameTimerServer().GetFrameTime();
    flight.m_Refresh20Counter += clock;
    return clock;
}

uint32_t cBulletEntity::KeepFlying(cFlightState& flight)
{
    if (flight.m_Refresh20Counter - flight.m_TimeCalcDestination >= PREDICTION_PERIOD)
    {
        flight.m_TimeCalcDestination = flight.m_Refresh20Counter;
        CalcDestination();
    }
    return TIMER_KEEP;
}

void cBulletEntity::LayShootEffect(const cFlightState& flight, const tVec3<float>& direction,
                                   const tVec3<float>& velocity)
{
    cEffect* effect = GetBulletBase() ? PlayingEffect(GetBulletBase()->m_ShootEffect) : nullptr;
    if (!effect)
        return;
    effect->ClearVectors();
    effect->AddVector(direction);
    effect->AddVector(flight.m_Axis);
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosWorldSpace>(flight.m_Pos);
    effect->AddPosition<Effect::cPosWorldSpace>(flight.m_Pos - velocity);
}

bool cBulletEntity::RefreshFlight()
{
    PROFILE_SCOPE("Bullet", "BulletEntity_RefreshFlight");
    if (m_ActiveRefresh || IsAnyEffectPlaying())
        return true;
    SetVisible(false);
    return false;
}
