#include "game/Entities/Space/Camera/CameraEntity.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/ProfileScope.h"
#include "game/GameLogic/ViewModes.h"

#include <cmath>

// The motion law of the game camera. Every constant is per step of 10 ms of real time, so the camera moves at one
// pace whatever the frame rate, and on while the game stands still.

namespace
{
constexpr float DISTANCE_DECELERATION = 0.003f;
constexpr float ANGLE_DECELERATION = 0.0001f;
constexpr float DISTANCE_CRUISE_DIVISOR = 5;
constexpr float ANGLE_CRUISE_DIVISOR = 10;
constexpr float DISTANCE_TOLERANCE = 0.5f;
constexpr float ANGLE_TOLERANCE = 0.2f;
constexpr float POSITION_TOLERANCE = 2;
constexpr float FREE_SPEED_DECAY = 0.9f;
constexpr float STILL = 0.01f;
constexpr float MIN_PITCH = -89;
constexpr float MAX_PITCH = 89;
constexpr float MIN_ZOOM_PITCH = 25;
// The ramp of the target camera's position: its last fifth is a gentle fraction a step.
constexpr float RAMP_LAST_PART = 0.2f;
constexpr float RAMP_LAST_PART_FRACTION = 0.02f;
constexpr float RAMP_CRUISE_FACTOR = 0.1f;
constexpr float RAMP_ACCELERATION_FACTOR = 0.001f;
constexpr float TARGET_CAMERA_MIN_SPEED = 0.0001f;
constexpr float FARTHEST_POSITION = 1000000;

float SignOf(float value)
{
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

tVec3<float> Abs(const tVec3<float>& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

/// A free speed that runs out: it shrinks by a tenth a step and stops once it is small.
void Decay(float& speed)
{
    speed *= FREE_SPEED_DECAY;
    if (std::fabs(speed) < STILL)
        speed = 0;
}
} // namespace

uint32_t cCameraEntity::Refresh()
{
    PROFILE_SCOPE("Entity", "CameraEntity_Refresh");
    if (!m_RefreshEnabled)
        return TIMER_KEEP;
    UpdateDistance();
    UpdatePitch();
    if (m_ContinuedRotateMode)
        m_Rotate += m_ContRotSpeed / 1000;
    UpdateRotate();
    UpdatePosition();
    SetPosition(m_Pos);
    return TIMER_KEEP;
}

bool cCameraEntity::RampTowards(float& value, float& speed, float difference, float originalDifference,
                                float deceleration, float cruiseSpeed, float tolerance)
{
    const float stoppingSpeedSq = 2 * deceleration * std::fabs(difference);
    if (Square(speed * speed) <= Square(stoppingSpeedSq))
        ApproachValue(speed, cruiseSpeed, std::fabs(originalDifference) / 1000);
    else
        speed = SignOf(speed) * std::sqrt(stoppingSpeedSq);
    // A braking step can reach past the target, and from there the ramp, still set on its first direction, would
    // speed away for good: such a step ends on the target.
    if (speed * difference > 0 && std::fabs(speed) >= std::fabs(difference))
    {
        value += difference;
        speed = 0;
        return false;
    }
    value += speed;
    return std::fabs(difference) > tolerance;
}

void cCameraEntity::UpdateDistance()
{
    if (!m_DistanceTargetFlag)
    {
        m_Distance *= m_DistanceSpeed;
        ClampFloat(m_Distance, m_CameraMinDistanceActual, m_CameraMaxDistanceActual);
        m_DistanceSpeed = (m_DistanceSpeed - 1) * FREE_SPEED_DECAY + 1;
        if (std::fabs(m_DistanceSpeed - 1) < STILL)
            m_DistanceSpeed = 1;
        return;
    }
    ClampFloat(m_DistanceTarget, m_CameraMinDistanceActual, m_CameraMaxDistanceActual);
    const float difference = m_DistanceTarget - m_Distance;
    if (m_LinearCameraSpeedMode)
        m_DistanceTargetFlag =
            RampTowards(m_Distance, m_CurDistanceSpeed, difference, m_OrigDistanceDiff,
                        m_DistanceTargetSpeed * DISTANCE_DECELERATION,
                        m_MaxDistanceSpeed * m_DistanceTargetSpeed / DISTANCE_CRUISE_DIVISOR, DISTANCE_TOLERANCE);
    else if (std::fabs(difference) <= DISTANCE_TOLERANCE)
        m_DistanceTargetFlag = false;
    else
        m_Distance += difference * m_DistanceTargetSpeed / 1000;
}

void cCameraEntity::UpdatePitch()
{
    const bool zoomMode = ViewModes().m_ZoomOut;
    const auto limit = [zoomMode](float& pitch) {
        ClampFloat(pitch, MIN_PITCH, MAX_PITCH);
        if (zoomMode)
            ClampFloat(pitch, MIN_ZOOM_PITCH, MAX_PITCH);
    };
    if (!m_PitchTargetFlag)
    {
        m_Pitch += m_PitchSpeed;
        limit(m_Pitch);
        Decay(m_PitchSpeed);
        return;
    }
    limit(m_PitchTarget);
    const float difference = m_PitchTarget - m_Pitch;
    if (m_LinearCameraSpeedMode)
        m_PitchTargetFlag =
            RampTowards(m_Pitch, m_CurPitchSpeed, difference, m_OrigPitchDiff, m_PitchTargetSpeed * ANGLE_DECELERATION,
                        m_MaxPitchSpeed * m_PitchTargetSpeed / ANGLE_CRUISE_DIVISOR, ANGLE_TOLERANCE);
    else if (std::fabs(difference) < ANGLE_TOLERANCE)
        m_PitchTargetFlag = false;
    else
        m_Pitch += difference * m_PitchTargetSpeed / 1000;
}

void cCameraEntity::UpdateRotate()
{
    if (!m_RotateTargetFlag)
    {
        if (m_CameraMode == CAMERA_FREE)
            m_Rotate -= m_RotateSpeed;
        else if (m_CameraMode == CAMERA_TARGET)
            m_Rotate += m_RotateSpeed;
        Decay(m_RotateSpeed);
        return;
    }
    const float difference = m_RotateTarget - m_Rotate;
    if (const sViewModes& view = ViewModes(); view.m_ZoomOut && !view.m_ZoomOutRotation)
        m_RotateSpeed = 0;
    if (m_LinearCameraSpeedMode)
        m_RotateTargetFlag = RampTowards(
            m_Rotate, m_CurRotateSpeed, difference, m_OrigRotateDiff, m_RotateTargetSpeed * ANGLE_DECELERATION,
            m_MaxRotateSpeed * m_RotateTargetSpeed / ANGLE_CRUISE_DIVISOR, ANGLE_TOLERANCE);
    else if (std::fabs(difference) < ANGLE_TOLERANCE)
        m_RotateTargetFlag = false;
    else
        m_Rotate += difference * m_RotateTargetSpeed / 1000;
}

tVec3<float> cCameraEntity::TurnedByHeading(const tVec3<float>& v) const
{
    const float angle = DegToRad(m_Rotate);
    const float cosine = Cos(angle);
    const float sine = Sin(angle);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
}

void cCameraEntity::UpdatePosition()
{
    const tVec3<float> toTarget = m_PosTarget - m_Pos;
    if (m_CameraMode == CAMERA_FREE)
    {
        if (m_PosTargetFlag)
        {
            if (toTarget.Length() <= POSITION_TOLERANCE)
                m_PosTargetFlag = false;
            else
                m_Pos = m_Pos + toTarget * (m_PosTargetSpeed / 1000);
            return;
        }
        m_Pos = m_Pos + TurnedByHeading(m_PosSpeed);
        m_PosSpeed = m_PosSpeed * FREE_SPEED_DECAY;
        if (Vec3IsZero(m_PosSpeed, STILL))
            m_PosSpeed = {0, 0, 0};
    }
    else if (m_CameraMode == CAMERA_TARGET)
    {
        if (m_PosTargetFlag)
        {
            UpdateTargetPosition(toTarget);
            return;
        }
        if (m_PosSpeed.Length() > TARGET_CAMERA_MIN_SPEED)
        {
            m_Pos = m_Pos + TurnedByHeading(m_PosSpeed);
            m_PosSpeed = m_PosSpeed * FREE_SPEED_DECAY;
        }
    }
}

void cCameraEntity::UpdateTargetPosition(const tVec3<float>& toTarget)
{
    const float remaining = toTarget.Length();
    if (!m_LinearCameraSpeedMode || m_FollowMode)
    {
        if (remaining > POSITION_TOLERANCE)
            m_Pos = m_Pos + toTarget * (m_PosTargetSpeed / 1000);
        else
            m_PosTargetFlag = false;
        return;
    }
    if (remaining < m_OrigPosDiff.Length() * RAMP_LAST_PART)
        m_Pos = m_Pos + toTarget * RAMP_LAST_PART_FRACTION;
    else
    {
        ApproachVec3PerAxis(m_CurPosSpeed, m_MaxPosSpeed * (m_PosTargetSpeed * RAMP_CRUISE_FACTOR),
                            Abs(m_OrigPosDiff * RAMP_ACCELERATION_FACTOR));
        m_Pos = m_Pos + m_CurPosSpeed;
    }
    if (remaining <= POSITION_TOLERANCE)
        m_PosTargetFlag = false;
}

void cCameraEntity::SetPosition(const tVec3<float>& position)
{
    m_Pos = position;
    if (m_Pos.LengthSq() > Square(FARTHEST_POSITION))
        m_Pos = {0, 0, 0};
    if (m_CameraMode != CAMERA_TARGET && m_CameraMode != CAMERA_FREE)
        return;
    UpdateNormalisedVector();
    const tVec3<float> offset = m_NormalisedVector * m_Distance;
    const tVec3<float> eye = m_CameraMode == CAMERA_TARGET ? m_Pos + offset : m_Pos;
    tVec3<float> pushed;
    if (PushOutOfObstacles(pushed, eye))
        m_Pos = m_CameraMode == CAMERA_TARGET ? pushed - offset : pushed;
    PlaceSceneCamera();
}
