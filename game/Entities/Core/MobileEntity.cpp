#include "game/Entities/Core/MobileEntity.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Pods/Pod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Orders within this of the present ones change nothing.
constexpr float ORDER_TOLERANCE = 0.05f;
constexpr float NEAR_TARGET_DISTANCE = 100.0f;

// The light group that the models of units are lit by.
constexpr uint32_t UNIT_LIGHT_GROUP = 1;

// Looping animations advance this much model time a second.
constexpr float LOOP_TIME_PER_SECOND = 10000.0f;

tVec3<float> UnitOrZero(const tVec3<float>& v)
{
    const float length = v.Length();
    return length == 0 ? v : v / length;
}
} // namespace

cMobileEntity::cMobileEntity()
{
    m_Stranded = false;
}

cMobileEntity::~cMobileEntity() = default;

void cMobileEntity::InitFromBase(const cBaseProduct& base)
{
    PROFILE_SCOPE("BModLoad", "LoadModel");
    const auto* type = dynamic_cast<const cBaseMobileEntity*>(&base);
    if (type && !type->m_Model.IsEmpty())
    {
        std::unique_ptr<cDynamicModel> model = LoadTypeModel(*type, type->m_Model);
        // Its bounds catch up once a second, in the rare refresh.
        model->SetBoundsLocked(true);
        model->SetLightGroup(UNIT_LIGHT_GROUP);
        m_Model = std::move(model);
    }
    cControllableEntity::InitFromBase(base);
    m_MaxSpeed = type ? type->m_Speed : 0;
}

void cMobileEntity::FinishCreation()
{
    cControllableEntity::FinishCreation();
    m_LoopTracks.clear();
    if (!m_Model || !GetBase())
        return;
    for (const CString& name : GetBase()->m_LoopAnimTrack)
        m_LoopTracks.push_back({.m_Animation = m_Model->GetBaseModel()->FindAnimationIndex(name), .m_Time = 0});
}

void cMobileEntity::ReadInstanceParameters(const cIASection& section)
{
    cControllableEntity::ReadInstanceParameters(section);
    if (m_Model && !ViewModes().m_EditorShown)
        m_Model->SetHidden(true);
    SetVisibleTo(m_Owner, true);
    ShowToForcedEmpires();
    const float stopped = StartStopAnimLength();
    m_StartStopAnimFrame = stopped;
    m_StartStopAnimFrameTarget = stopped;
    if (m_Model && GetBase() && !GetBase()->m_StartStopAnim.IsEmpty())
        m_Model->PlayAnimation(GetBase()->m_StartStopAnim, stopped);
}

void cMobileEntity::StartScenario()
{
    m_ScenarioStarted = true;
    cControllableEntity::StartScenario();
    UpdateModel();
}

bool cMobileEntity::IsAlive() const
{
    // The space entity's test is written out here, with no call: the rays, the weapons and the groups ask a ship this
    // ten million times in two minutes of a battle of 500 ships.
    const bool alive = m_Status == STATUS_ALIVE && !m_Hidden && !m_SelfDestroyAndLanding;
#ifndef NDEBUG
    // The checked build asks the space entity as well.
    if (alive != (cControllableEntity::IsAlive() && !m_SelfDestroyAndLanding))
    {
        std::fprintf(stderr, "Entity %x: its life differs from the one that the space entity's test gives\n", GetID());
        std::abort();
    }
#endif
    return alive;
}

void cMobileEntity::SetOwner(cEmpire* owner)
{
    cControllableEntity::SetOwner(owner);
    BindInvention();
}

void cMobileEntity::UpdateHiddenState()
{
    if (!m_Model)
        return;
    const bool drawn =
        (!m_Hidden && !m_MapModeOnly && IsSeenBy(PlayerEmpire())) || cGameParameters::Get().ForceVisibleAllUnit;
    m_Model->SetHidden(!drawn);
    if (m_Effects)
        SetEffectsHidden(!drawn);
}

tVec3<float> cMobileEntity::GetVelocity() const
{
    if (!m_Model)
        return {0, 0, 0};
    return UnitOrZero(m_Model->GetWorldAxisX()) * m_Speed;
}

float cMobileEntity::GetSpeed() const
{
    return m_Speed;
}

int cMobileEntity::ControllerChannel() const
{
    return IsSinglePlayerMode() ? CHANNEL_EVERY_FRAME : CHANNEL_SKIP_20HZ_C;
}

void cMobileEntity::SubscribeController()
{
    cControllableEntity::SubscribeController();
    GameTimerServer().Add(MakeCallback<&cMobileEntity::ControllerRefresh>(this), ControllerChannel());
}

void cMobileEntity::UnsubscribeController()
{
    cControllableEntity::UnsubscribeController();
    GameTimerServer().Remove(MakeCallback<&cMobileEntity::ControllerRefresh>(this), ControllerChannel());
}

bool cMobileEntity::IsNearTarget() const
{
    return (m_TargetPos - GetPosition()).Length() < NEAR_TARGET_DISTANCE;
}

bool cMobileEntity::IsNearTargetOrIdle() const
{
    return m_MoveMode == MOVE_MODE_IDLE || IsNearTarget();
}

bool cMobileEntity::HasArrived() const
{
    return m_MoveMode == MOVE_MODE_IDLE;
}

void cMobileEntity::SetVisibleTo(const cEmpire* empire, bool visible)
{
    const int index = EmpireIndex(empire);
    if (index < 0 || index >= static_cast<int>(m_VisibleArray.size()))
        return;
    m_VisibleArray[index] = visible && !m_Hidden ? 1 : 0;
    if (empire && empire == PlayerEmpire())
        UpdateHiddenState();
}

bool cMobileEntity::IsForcedVisibleTo(const cEmpire* /*empire*/) const
{
    return m_ForceVisible;
}

cMovementInputs cMobileEntity::GetMovementInputs() const
{
    return {};
}

bool cMobileEntity::SetTargetPosition(const tVec3<float>& target)
{
    m_FormationPosValid = false;
    if (m_MoveMode == MOVE_MODE_MOVING && Vec3IsEqual(target, m_TargetPos, ORDER_TOLERANCE))
        return false;
    if (m_MoveMode == MOVE_MODE_IDLE && m_Model && GetBase() && !GetBase()->m_StartStopAnim.IsEmpty())
        m_StartStopAnimFrameTarget = 0;
    m_TargetPos = target;
    m_MoveMode = MOVE_MODE_MOVING;
    return true;
}

bool cMobileEntity::SetTargetAndFormationPosition(const tVec3<float>& target, const tVec3<float>& formationPlace)
{
    SetTargetPosition(target);
    if (Vec3IsEqual(formationPlace, m_FormationPos, ORDER_TOLERANCE))
        return false;
    m_FormationPos = formationPlace;
    m_FormationPosValid = true;
    return true;
}

void cMobileEntity::ClearTargetPosition()
{
    m_MoveMode = MOVE_MODE_IDLE;
    m_FormationPosValid = false;
    if (GetBase() && !GetBase()->m_StartStopAnim.IsEmpty())
        m_StartStopAnimFrameTarget = StartStopAnimLength();
}

bool cMobileEntity::IsWithinTargetDistance(float distance) const
{
    return distance * distance >= DistanceSq(GetPosition(), m_TargetPos);
}

void cMobileEntity::SetMaxSpeed(float speed)
{
    m_MaxSpeed = speed;
    m_NoAccelerationMode = true;
}

float cMobileEntity::StartStopAnimLength() const
{
    if (!m_Model || !GetBase() || GetBase()->m_StartStopAnim.IsEmpty())
        return 0;
    return m_Model->GetBaseModel()->FindAnimation(GetBase()->m_StartStopAnim).m_Length;
}

// The movement controller. Its constants and the places where it computes in double precision are part of what every
// machine of a network game must compute alike.

namespace
{
constexpr double PERCENT = 0.01;
constexpr double SMALLEST_GROUP_SPEED_FACTOR = 0.1;

constexpr float LANDING_END_DISTANCE = 10.0f;
constexpr double SMALLEST_LANDING_SCALE = 0.05;

constexpr float LARGEST_OFFSET_BOOST = 3.0f;
constexpr float DIRECTION_TOLERANCE = 0.001f;
constexpr double SAME_ROTATION = 1e-10;
constexpr float SINE_C3 = 0.00761f;
constexpr float SINE_C1 = 0.16605f;
constexpr double PI = 3.14159265358979323846;

constexpr double ROLL_RATE = 0.3;
constexpr float FRAMES_PER_CALL = 960.0f;
constexpr float ABSOLUTE_BONUS_THRESHOLD = 10.0f;
constexpr float FAR_FROM_STEERING_POINT = 300.0f;
constexpr double FORMATION_CATCH_UP = 1.2;
constexpr double TURNING_RADIUS_FACTOR = 0.7;
constexpr double TURN_SLOWDOWN_BASE = 0.8;
constexpr double TURN_SLOWDOWN_FACTOR = 0.4;
constexpr double TURN_SLOWDOWN_ROLL = 0.3;
constexpr float HALVE_SPEED_WITHIN = 15.0f;
constexpr float HALVE_AGAIN_WITHIN = 8.0f;
constexpr float BRAKING_FACTOR = 2.0f;
constexpr double ARRIVAL_DISTANCE = 5.0;
constexpr tVec3<float> FORWARD_AXIS{1, 0, 0};

float SineApproximation(float x)
{
    return x * (1.0f + x * x * (SINE_C3 * x * x - SINE_C1));
}

/// Clamped into [min, max] of length, pointing as `v` does.
tVec3<float> DriftVelocity(const tVec3<float>& offset)
{
    const cGameParameters& parameters = cGameParameters::Get();
    tVec3<float> drift = offset * parameters.Drift_Speed_Multiplier;
    if (drift.LengthSq() > Square(parameters.Drift_Speed_Max))
        drift = UnitOrZero(drift) * parameters.Drift_Speed_Max;
    if (drift.LengthSq() < Square(parameters.Drift_Speed_Min))
        drift = UnitOrZero(drift) * parameters.Drift_Speed_Min;
    return drift;
}
} // namespace

/// What one call of the movement controller works out and passes from step to step.
struct cMobileEntity::cControllerCall
{
    // The inputs are made in their place, and each member is set once: an aggregate of this size would be cleared as
    // a whole first.
    cControllerCall(float dt, const cMobileEntity& entity) : m_DT(dt), m_Inputs(entity.GetMovementInputs()) {}

    float m_DT = 0;
    float m_DriveFactor = 1.0f;
    float m_TurnFactor = 1.0f;
    float m_AbsoluteBonus = 0;
    float m_EngagedTargetSpeed = 0;
    bool m_Engaged = false;
    bool m_Special = false;
    cMovementInputs m_Inputs;
    tVec3<float> m_Position{0, 0, 0};
    tVec3<float> m_SteeringPoint{0, 0, 0};
    tVec3<float> m_Drift{0, 0, 0};
    bool m_Drifting = false;
    tVec3<float> m_ToSteeringPoint{0, 0, 0};
    float m_SteeringDistanceSq = 0;
    float m_TargetDistanceSq = 0;
    tVec3<float> m_Facing{0, 0, 0};
    tVec3<float> m_Wanted{0, 0, 0};
    bool m_FacesWanted = false; ///< The facing points the wanted way already, within the tolerance.
};

uint32_t cMobileEntity::ControllerRefresh()
{
    if (m_UnderProduction)
        return TIMER_KEEP;
    m_SpeedMultiplier = 1.0f;
    cControllerCall call(GameTimerServer().GetFrameTime(), *this);

    PlayLoopTracks(call.m_DT);
    if (m_SelfDestroyAndLanding && call.m_Inputs.m_IsShip && LandingStep())
        return TIMER_REMOVE_ALL | TIMER_DESTROY_TARGET;
    if (call.m_Inputs.m_InTransit)
        return TIMER_KEEP;

    call.m_Special = call.m_Inputs.m_IsShip && call.m_Inputs.m_SpecialMove;
    if (m_Stranded)
    {
        m_Speed = 0;
        m_TargetSpeed = 0;
        return TIMER_KEEP;
    }
    if (IsAtRest(call))
    {
        KeepFacing(call);
        return TIMER_KEEP;
    }
    FindSteeringPoint(call);
    if (!FindFacing(call))
        return TIMER_KEEP;
    FindWantedDirection(call);
    Turn(call);
    RollAccelerateAndMove(call);
    return TIMER_KEEP;
}

bool cMobileEntity::IsAtRest(const cControllerCall& call) const
{
    // Negative zeros count too: the speed and the roll are only compared with the targets that they would approach.
    return !call.m_Special && m_MoveMode == MOVE_MODE_IDLE && !m_FormationPosValid && m_Speed == 0 && m_Roll == 0 &&
           IsStartStopAnimationSettled();
}

void cMobileEntity::KeepFacing(cControllerCall& call)
{
    {
        PROFILE_SCOPE("MobilEntity", "_2_TargetVector");
        call.m_Position = GetPosition();
    }
    // The facing is a function of the model's x axis, and a step made from the same axis needs no facing.
    const tVec3<float> axis = ModelAxis();
    const bool toldDirection = m_SetDirectionNeeded;
    cRestSource source{};
    if (!toldDirection)
        source = RestSourceOf(call, axis);
    if (!toldDirection && m_KeptRest.m_Known && m_KeptRest.m_Source == source)
    {
        m_SpeedMultiplier = m_KeptRest.m_SpeedMultiplier;
#ifndef NDEBUG
        // The checked build makes the facing, the factor and the wanted direction again as well.
        call.m_Facing = ModelFacing();
        cControllerCall fresh = call;
        TakeGroupFactors(fresh);
        FindWantedDirection(fresh);
        if (!fresh.m_FacesWanted ||
            std::bit_cast<uint32_t>(m_SpeedMultiplier) != std::bit_cast<uint32_t>(m_KeptRest.m_SpeedMultiplier))
        {
            std::fprintf(stderr, "Entity %x: the kept step at rest differs from the one that its source makes\n",
                         GetID());
            std::abort();
        }
#endif
    }
    else
    {
        {
            PROFILE_SCOPE("MobilEntity", "_3_ActDirection");
            call.m_Facing = FacingOfAxis(axis);
        }
        TakeGroupFactors(call);
        FindWantedDirection(call);
        Turn(call);
        m_KeptRest = {.m_Known = !toldDirection && call.m_FacesWanted,
                      .m_Source = source,
                      .m_SpeedMultiplier = m_SpeedMultiplier};
    }
    PROFILE_SCOPE("MobilEntity", "_6_RollSpeedMove");
    m_RollTarget = 0;
    m_TargetSpeed = 0;
    m_WantedTargetSpeed = 0;
#ifndef NDEBUG
    // The checked build takes the parts of the full step that are left out as well, and stops if they change anything.
    const std::vector<uint32_t> before = StepStateBits();
    cControllerCall full = call;
    FindSteeringPoint(full);
    RollAccelerateAndMove(full);
    if (StepStateBits() != before)
    {
        std::fprintf(stderr, "Entity %x: the full step of an entity at rest changed what the short one left\n",
                     GetID());
        std::abort();
    }
#endif
}

void cMobileEntity::PlayLoopTracks(float dt)
{
    // Most units loop no track: they are not timed for nothing.
    if (m_LoopTracks.empty() || m_Hidden || !m_Model)
        return;
    PROFILE_SCOPE("MobilEntity", "_1_Anim");
    for (cLoopTrack& track : m_LoopTracks)
    {
        // A track restarts from 0, not from what it ran over.
        track.m_Time = track.m_Time + dt * LOOP_TIME_PER_SECOND;
        if (m_Model->GetBaseModel()->GetAnimation(track.m_Animation).m_Length <= track.m_Time)
            track.m_Time = 0;
        m_Model->SetFrame(track.m_Animation, track.m_Time, 1.0f);
    }
}

bool cMobileEntity::LandingStep()
{
    PROFILE_SCOPE("MobilEntity", "_1b_Selfdestroy");
    const tVec3<float> position = GetPosition();
    const float surfaceDistance = (position - m_LandingPlanetPos).Length() - m_LandingPlanetSize;
    if (m_LandingStartDistance == 0.0f)
        m_LandingStartDistance = surfaceDistance;
    const float start = m_LandingStartDistance;
    const float end = start <= LANDING_END_DISTANCE ? start - 1.0f : LANDING_END_DISTANCE;
    if (surfaceDistance < start)
    {
        float scale = (surfaceDistance - end) / (start - end);
        if (scale < SMALLEST_LANDING_SCALE)
            scale = static_cast<float>(SMALLEST_LANDING_SCALE);
        SetSize({scale, scale, scale});
        m_SpeedMultiplier /= scale;
    }
    MultiLog.Write("Colonize  Distance: %.10f  LandingStartDistance: %.10f  LandingPlanetSize: %.10f  "
                   "LandingPlanetPos.x: %.10f  LandingPlanetPos.y: %.10f  LandingPlanetPos.z: %.10f  "
                   "Ship->GetPos().x: %.10f  Ship->GetPos().y: %.10f  Ship->GetPos().z: %.10f  MinDistance: %.10f  "
                   "MaxDistance: %.10f  SpeedMultiplier: %.10f  MoveMode: %d",
                   surfaceDistance, m_LandingStartDistance, m_LandingPlanetSize, m_LandingPlanetPos.x,
                   m_LandingPlanetPos.y, m_LandingPlanetPos.z, position.x, position.y, position.z, end, start,
                   m_SpeedMultiplier, static_cast<int>(m_MoveMode));
    if (surfaceDistance >= end && m_MoveMode != MOVE_MODE_IDLE)
        return false;
    MultiLog.Write("Colonize SelfDestroyAndLanding  MinDistance: %.10f  MoveMode: %d", end,
                   static_cast<int>(m_MoveMode));
    m_SelfDestroyAndLanding = false;
    return true;
}

auto cMobileEntity::RestSourceOf(const cControllerCall& call, const tVec3<float>& axis) -> cRestSource
{
    const cMovementInputs& inputs = call.m_Inputs;
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    const uint32_t kind =
        (inputs.m_IsShip ? 1u : 0u) | (inputs.m_InGroup ? 2u : 0u) | (inputs.m_HasAutoAttackTarget ? 4u : 0u);
    return {bits(call.m_Position.x),
            bits(call.m_Position.y),
            bits(call.m_Position.z),
            bits(axis.x),
            bits(axis.y),
            bits(axis.z),
            kind,
            bits(inputs.m_SpeedBoostMultiplier),
            bits(inputs.m_ShipSpeed),
            bits(inputs.m_ShipSpeed2),
            bits(inputs.m_AutoAttackPoint.x),
            bits(inputs.m_AutoAttackPoint.y),
            bits(inputs.m_AutoAttackPoint.z)};
}

#ifndef NDEBUG
std::vector<uint32_t> cMobileEntity::StepStateBits() const
{
    const tVec3<float> position = GetPosition();
    const quat rotation = GetRotation();
    std::vector<uint32_t> bits;
    for (const float value : {m_Speed, m_TargetSpeed, m_WantedTargetSpeed, m_Roll, m_RollTarget, m_StartStopAnimFrame,
                              m_StartStopAnimFrameTarget, m_SpeedMultiplier, m_MaxSpeed, position.x, position.y,
                              position.z, rotation.x, rotation.y, rotation.z, rotation.w})
        bits.push_back(std::bit_cast<uint32_t>(value));
    for (const bool flag : {m_SelfDestroyAndLanding, m_MoveMode, m_FormationPosValid, m_SetDirectionNeeded})
        bits.push_back(flag);
    return bits;
}
#endif

void cMobileEntity::TakeGroupFactors(cControllerCall& call)
{
    const cMovementInputs& inputs = call.m_Inputs;
    if (inputs.m_IsShip && inputs.m_InGroup)
    {
        const double factor =
            inputs.m_SpeedBoostMultiplier * (1 + inputs.m_ShipSpeed * PERCENT) * (1 + inputs.m_ShipSpeed2 * PERCENT);
        m_SpeedMultiplier =
            static_cast<float>(factor < SMALLEST_GROUP_SPEED_FACTOR ? SMALLEST_GROUP_SPEED_FACTOR : factor);
        call.m_DriveFactor = static_cast<float>(inputs.m_DrivePercent * PERCENT);
        call.m_AbsoluteBonus = inputs.m_ShipSpeedAbsolute;
        call.m_TurnFactor = static_cast<float>((1 + inputs.m_ShipTurn * PERCENT) * call.m_DriveFactor);
        if (inputs.m_HasAutoAttackTarget)
        {
            call.m_EngagedTargetSpeed = inputs.m_TargetSpeed;
            call.m_Engaged = inputs.m_Engaged;
        }
    }
}

void cMobileEntity::FindSteeringPoint(cControllerCall& call)
{
    PROFILE_SCOPE("MobilEntity", "_2_TargetVector");
    TakeGroupFactors(call);
    call.m_Position = GetPosition();
    call.m_SteeringPoint = m_TargetPos;
    if (call.m_Special || !m_FormationPosValid)
        return;

    const cGameParameters& parameters = cGameParameters::Get();
    const float frontierSq = Square(parameters.Drift_Frontier);
    if (m_MoveMode == MOVE_MODE_MOVING)
    {
        call.m_SteeringPoint = m_FormationPos + FormationOffset();
        const tVec3<float> back = m_FormationPos - call.m_Position;
        if (back.LengthSq() > frontierSq)
        {
            call.m_Drift = DriftVelocity(back);
            call.m_Drifting = true;
        }
        return;
    }
    const tVec3<float> back = m_TargetPos - call.m_Position;
    if (back.LengthSq() > frontierSq)
    {
        call.m_Drift = DriftVelocity(back);
        call.m_Drifting = true;
    }
    else
        m_FormationPosValid = false;
}

tVec3<float> cMobileEntity::FormationOffset() const
{
    const cGameParameters& parameters = cGameParameters::Get();
    const float longest = parameters.Target_Tavolsag_Max;
    const float shortest = parameters.Target_Tavolsag_Min;
    const float unscaled = parameters.Target_Tavolsag_MinMin;
    tVec3<float> offset = (m_TargetPos - m_FormationPos) * parameters.Target_Tavolsag_Szorzo;
    const float lengthSq = offset.LengthSq();
    if (lengthSq > Square(longest))
        return UnitOrZero(offset) * longest;
    if (lengthSq < Square(unscaled))
        return m_TargetPos - m_FormationPos;
    if (lengthSq < Square(shortest))
    {
        // The denominator squares the difference between the minimum and the square of the smallest minimum.
        const float share = (lengthSq - unscaled * unscaled) / Square(shortest - unscaled * unscaled);
        return offset * (LARGEST_OFFSET_BOOST - (LARGEST_OFFSET_BOOST - 1.0f) * share);
    }
    return offset;
}

tVec3<float> cMobileEntity::ModelAxis() const
{
    return m_Model ? m_Model->GetWorldAxisX() : tVec3<float>{1, 0, 0};
}

tVec3<float> cMobileEntity::ModelFacing() const
{
    return FacingOfAxis(ModelAxis());
}

tVec3<float> cMobileEntity::FacingOfAxis(const tVec3<float>& facing)
{
    // The row carries the model's scale. Only a scale that makes it 2 or more long squared is taken out: a model shrunk
    // for a landing keeps a shorter facing, which shortens its motion.
    const float lengthSq = facing.LengthSq();
    if (lengthSq > 0 && FloatToInt(std::abs(lengthSq - 1.0f)) != 0)
        return facing / std::sqrt(lengthSq);
    return facing;
}

bool cMobileEntity::FindFacing(cControllerCall& call)
{
    PROFILE_SCOPE("MobilEntity", "_3_ActDirection");
    call.m_ToSteeringPoint = call.m_SteeringPoint - call.m_Position;
    call.m_SteeringDistanceSq = call.m_ToSteeringPoint.LengthSq();
    call.m_TargetDistanceSq = (m_TargetPos - call.m_Position).LengthSq();
    if (!call.m_Special)
        call.m_Facing = ModelFacing();
    else
        call.m_Facing = call.m_SteeringDistanceSq > 0 ? UnitOrZero(call.m_ToSteeringPoint) : call.m_ToSteeringPoint;
    if (m_MoveMode == MOVE_MODE_MOVING && call.m_TargetDistanceSq == 0.0f)
        return RunArrivalActions();
    return true;
}

void cMobileEntity::FindWantedDirection(cControllerCall& call)
{
    PROFILE_SCOPE("MobilEntity", "_4_ActualTargetDirection");
    if (call.m_Special || m_MoveMode != MOVE_MODE_IDLE)
        call.m_Wanted = call.m_ToSteeringPoint;
    else if (call.m_Inputs.m_IsShip && call.m_Inputs.m_HasAutoAttackTarget)
        call.m_Wanted = call.m_Inputs.m_AutoAttackPoint - call.m_Position;
    else if (m_SetDirectionNeeded)
    {
        call.m_Wanted = m_TargetDirection;
        if (Vec3IsEqual(m_TargetDirection, call.m_Facing, DIRECTION_TOLERANCE))
            m_SetDirectionNeeded = false;
    }
    else
        call.m_Wanted = {call.m_Facing.x, call.m_Facing.y, 0};
    // The turn and the roll both ask this of the same two vectors.
    call.m_FacesWanted = Vec3IsSameDirection(call.m_Facing, call.m_Wanted, DIRECTION_TOLERANCE);
}

void cMobileEntity::Turn(const cControllerCall& call)
{
    PROFILE_SCOPE("MobilEntity", "_5_Rotate");
    if (call.m_Special || call.m_FacesWanted || !GetBase())
        return;
    const quat wanted = FacingRotation(call.m_Wanted);
    // a is the share of the way that is taken, b the extra spin; both are held to the angle that is left.
    float a = call.m_TurnFactor * GetBase()->m_RollSpeed * call.m_DT;
    float b = call.m_TurnFactor * GetBase()->m_RotateSpeed * call.m_DT;
    const quat current = GetRotation();
    float cosine = Dot(wanted, current);
    float sign = 1.0f;
    if (cosine < 0.0)
    {
        cosine = -cosine;
        sign = -1.0f;
    }
    float w0 = 0;
    float w1 = 0;
    if (1.0 - cosine < SAME_ROTATION)
    {
        w0 = 1.0f - a;
        w1 = a;
    }
    else
    {
        const float angle = Acos(cosine);
        if (angle < b)
            b = angle;
        if (angle < a)
            a = angle;
        const auto phi = static_cast<float>(angle + b * PI);
        const float sine = SineApproximation(angle);
        w0 = SineApproximation(angle - a * phi) / sine;
        w1 = SineApproximation(a * phi) / sine;
    }
    w1 = w1 * sign;
    const quat blend{w0 * current.x + w1 * wanted.x, w0 * current.y + w1 * wanted.y, w0 * current.z + w1 * wanted.z,
                     w0 * current.w + w1 * wanted.w};
    const float length = std::sqrt(Dot(blend, blend));
    SetRotation({blend.x / length, blend.y / length, blend.z / length, blend.w / length});
}

quat cMobileEntity::FacingRotation(const tVec3<float>& wanted)
{
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    cKeptFacing& kept = m_KeptFacing;
    std::array<uint32_t, 4>& source = kept.m_Source;
    if (!kept.m_Known || source[0] != bits(wanted.x) || source[1] != bits(wanted.y) || source[2] != bits(wanted.z) ||
        source[3] != bits(m_Roll))
    {
        kept.m_Known = true;
        source = {bits(wanted.x), bits(wanted.y), bits(wanted.z), bits(m_Roll)};
        kept.m_Rotation = RotateToAxis(wanted, m_Roll, FORWARD_AXIS, m_KeptAxisTurn);
    }
    const quat rotation = kept.m_Rotation;
#ifndef NDEBUG
    // The checked build makes the rotation afresh each time.
    if (const quat fresh = RotateToAxis(wanted, m_Roll, FORWARD_AXIS);
        std::memcmp(&fresh, &rotation, sizeof rotation) != 0)
    {
        std::fprintf(stderr,
                     "Entity %x: the kept part of the facing rotation differs from the one that its direction "
                     "makes\n",
                     GetID());
        std::abort();
    }
#endif
    return rotation;
}

bool cMobileEntity::RollAccelerateAndMove(cControllerCall& call)
{
    PROFILE_SCOPE("MobilEntity", "_6_RollSpeedMove");
    const tVec3<float>& facing = call.m_Facing;
    if (!call.m_Special && m_MoveMode == MOVE_MODE_MOVING && !call.m_FacesWanted)
    {
        const tVec3<float> wanted = UnitOrZero(call.m_Wanted);
        m_RollTarget = static_cast<float>(PI / 4.0 * (facing.x * wanted.y - facing.y * wanted.x));
    }
    else
        m_RollTarget = 0;

    const double rollStep = m_SpeedMultiplier * ROLL_RATE * call.m_DriveFactor * call.m_DT;
    if (m_Roll < m_RollTarget)
        m_Roll = static_cast<float>(std::min<double>(m_Roll + rollStep, m_RollTarget));
    if (m_Roll > m_RollTarget)
        m_Roll = static_cast<float>(std::max<double>(m_Roll - rollStep, m_RollTarget));

    PlayStartStopAnimation();
    if (m_MoveMode == MOVE_MODE_MOVING)
        SteerSpeed(call);
    else
    {
        m_TargetSpeed = 0;
        m_WantedTargetSpeed = 0;
        ApproachTargetSpeed(call.m_DT);
    }

    if (m_Speed > 0 || call.m_Drifting)
    {
        tVec3<float> position = call.m_Position + facing * (call.m_DT * m_Speed);
        if (call.m_Drifting)
            position = position + call.m_Drift * call.m_DT;
        SetPosition(position);
    }
    if (m_MoveMode == MOVE_MODE_MOVING && call.m_TargetDistanceSq < ARRIVAL_DISTANCE * ARRIVAL_DISTANCE)
        return RunArrivalActions();
    return true;
}

bool cMobileEntity::IsStartStopAnimationSettled() const
{
    const cBaseMobileEntity* type = GetBase();
    return !type || type->m_StartStopAnim.IsEmpty() || m_StartStopAnimFrame == m_StartStopAnimFrameTarget;
}

void cMobileEntity::PlayStartStopAnimation()
{
    if (IsStartStopAnimationSettled())
        return;
    // So many frames a call, whatever the step time.
    const cBaseMobileEntity* type = GetBase();
    ApproachValue(m_StartStopAnimFrame, m_StartStopAnimFrameTarget, FRAMES_PER_CALL * type->m_StartStopAnimSpeed);
    if (m_Model)
        m_Model->PlayAnimation(type->m_StartStopAnim, m_StartStopAnimFrame);
}

void cMobileEntity::SteerSpeed(cControllerCall& call)
{
    const float k = call.m_DriveFactor;
    const float acceleration = GetBase() ? GetBase()->m_SpeedAcceleration : 0;
    if (!m_NoAccelerationMode)
    {
        m_TargetSpeed = m_MaxSpeed * m_SpeedMultiplier * k;
        // A bonus that would leave the sum at the threshold or below is ignored.
        if (call.m_AbsoluteBonus + m_TargetSpeed > ABSOLUTE_BONUS_THRESHOLD)
            m_TargetSpeed += call.m_AbsoluteBonus;
        if (call.m_SteeringDistanceSq > Square(FAR_FROM_STEERING_POINT) && m_FormationPosValid)
            m_TargetSpeed = static_cast<float>(m_TargetSpeed * FORMATION_CATCH_UP);
    }
    else
        m_TargetSpeed = k * m_MaxSpeed;

    if (!m_SelfDestroyAndLanding)
    {
        // Brake so as to stand at the target: speed squared is twice the acceleration times the distance.
        const float excess = m_TargetSpeed - call.m_EngagedTargetSpeed;
        if (Square(BRAKING_FACTOR * acceleration) * call.m_TargetDistanceSq < Square(Square(excess)))
            m_TargetSpeed = std::sqrt(BRAKING_FACTOR * acceleration * std::sqrt(call.m_TargetDistanceSq)) +
                            call.m_EngagedTargetSpeed;

        // Slow down for a steering point inside the turning circle while rolled hard into the turn.
        const double radius = std::max(m_Speed, m_TargetSpeed) * TURNING_RADIUS_FACTOR / GetBase()->m_RotateSpeed;
        if (radius * radius > call.m_SteeringDistanceSq && std::abs(m_RollTarget) > TURN_SLOWDOWN_ROLL)
            m_TargetSpeed = static_cast<float>(
                ((TURN_SLOWDOWN_BASE - std::abs(m_RollTarget)) * TURN_SLOWDOWN_FACTOR + 0.0) * m_TargetSpeed);
    }
    m_WantedTargetSpeed = m_TargetSpeed;
    if (call.m_SteeringDistanceSq < Square(HALVE_SPEED_WITHIN))
        m_TargetSpeed *= 0.5f;
    if (call.m_SteeringDistanceSq < Square(HALVE_AGAIN_WITHIN))
        m_TargetSpeed *= 0.5f;

    if (m_NoAccelerationMode)
    {
        m_Speed = m_TargetSpeed;
        return;
    }
    if (call.m_Engaged && call.m_EngagedTargetSpeed > 0)
    {
        m_TargetSpeed = std::min(m_TargetSpeed, call.m_EngagedTargetSpeed);
        call.m_Drift = {0, 0, 0};
    }
    ApproachTargetSpeed(call.m_DT);
}

void cMobileEntity::ApproachTargetSpeed(float dt)
{
    const float acceleration = GetBase() ? GetBase()->m_SpeedAcceleration : 0;
    if (m_Speed < m_TargetSpeed)
        m_Speed = std::min(m_Speed + acceleration * m_SpeedMultiplier * dt, m_TargetSpeed);
    if (m_Speed > m_TargetSpeed)
        m_Speed =
            std::max(m_Speed - cGameParameters::Get().SpeedSlowDownMultiplier * acceleration * m_SpeedMultiplier * dt,
                     m_TargetSpeed);
}

bool cMobileEntity::RunArrivalActions()
{
    m_MoveMode = MOVE_MODE_IDLE;
    if (GetBase() && !GetBase()->m_StartStopAnim.IsEmpty())
        m_StartStopAnimFrameTarget = StartStopAnimLength();
    // A listener may end this entity; then nothing more of it may be touched.
    if (!GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED, ENTITY_PARAM_ALL))
        return false;
    GetEvents().Purge();
    return true;
}

void cMobileEntity::RegisterMembers(cMemberTable& members) const
{
    cControllableEntity::RegisterMembers(members);
    members.AddMember("LandingStartDistance", &cMobileEntity::m_LandingStartDistance);
    members.AddMember("LandingPlanetSize", &cMobileEntity::m_LandingPlanetSize);
    members.AddMember("LandingPlanetPos", &cMobileEntity::m_LandingPlanetPos);
    members.AddMember("SelfDestroyAndLanding", &cMobileEntity::m_SelfDestroyAndLanding);
    members.AddMember("ForceSelfDestroyAndLanding", &cMobileEntity::m_ForceSelfDestroyAndLanding);
    members.AddMember("UnderProduction", &cMobileEntity::m_UnderProduction);
    members.AddMember("Speed", &cMobileEntity::m_Speed);
    members.AddMember("TargetSpeed", &cMobileEntity::m_TargetSpeed);
    members.AddMember("WantedTargetSpeed", &cMobileEntity::m_WantedTargetSpeed);
    members.AddMember("Roll", &cMobileEntity::m_Roll);
    members.AddMember("RollTarget", &cMobileEntity::m_RollTarget);
    members.AddMember("StartStopAnimFrame", &cMobileEntity::m_StartStopAnimFrame);
    members.AddMember("StartStopAnimFrameTarget", &cMobileEntity::m_StartStopAnimFrameTarget);
    members.AddMember("TargetPos", &cMobileEntity::m_TargetPos);
    members.AddMember("MoveMode", &cMobileEntity::m_MoveMode);
    members.AddMember("FormationPos", &cMobileEntity::m_FormationPos);
    members.AddMember("FormationPosValid", &cMobileEntity::m_FormationPosValid);
    members.AddMember("TargetDirection", &cMobileEntity::m_TargetDirection);
    members.AddMember("SetDirectionNeeded", &cMobileEntity::m_SetDirectionNeeded);
    members.AddMember("Invention", &cMobileEntity::m_Invention);
    members.AddMember("SpeedMultiplier", &cMobileEntity::m_SpeedMultiplier);
    members.AddMember("MaxSpeed", &cMobileEntity::m_MaxSpeed);
    members.AddMember("NoAccelerationMode", &cMobileEntity::m_NoAccelerationMode);
}

void cMobileEntity::Save(cByteWriter& writer) const
{
    cControllableEntity::Save(writer);
    const bool running = GameTimerServer().IsRegistered(
        MakeCallback<&cMobileEntity::ControllerRefresh>(const_cast<cMobileEntity*>(this)));
    writer.Write<uint8_t>(running ? 1 : 0);
}

void cMobileEntity::Load(cByteReader& reader)
{
    cControllableEntity::Load(reader);
    // On the channel that UnsubscribeController will take it from: on channel 0 in every game, a network game that
    // hid and showed the entity again would run two controllers.
    if (reader.Read<uint8_t>() != 0)
        GameTimerServer().Add(MakeCallback<&cMobileEntity::ControllerRefresh>(this), ControllerChannel());
}

// The world around it.

bool cMobileEntity::IsSinglePlayerMode()
{
    return cGame::IsSinglePlayer();
}

void cMobileEntity::ShowToForcedEmpires()
{
    const int count = WorldEmpireCount();
    for (int index = 0; index < count; ++index)
        if (const cEmpire* empire = WorldEmpire(index); empire && IsForcedVisibleTo(empire))
            SetVisibleTo(empire, true);
}

void cMobileEntity::BindInvention()
{
    const cBaseMobileEntity* type = GetBase();
    if (!type || type->m_Invention == "none" || !m_Owner || !m_Owner->IsRealEmpireOrIndependent())
        return;
    m_Invention = nullptr;
    for (cInvention& invention : ProductsNamed<cInvention>(type->m_Invention))
        if (invention.IsAlive() && invention.m_Owner == m_Owner)
        {
            m_Invention = &invention;
            break;
        }
    if (!m_Invention)
        return;
    // Pods and design slots are matched by place; what either side has beyond the other is left alone.
    const size_t count = std::min(m_Pods.size(), m_Invention->m_InventionPodArray.size());
    for (size_t i = 0; i < count; ++i)
        if (m_Pods[i])
        {
            m_Pods[i]->SetInventionPod(m_Invention->m_InventionPodArray[i]);
            m_Pods[i]->UpdateFromInvention();
        }
}
