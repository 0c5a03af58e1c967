#include "game/Entities/Space/Camera/CameraEntity.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Settings/GameParameters.h"

#include <cmath>

namespace
{
constexpr float FIELD_OF_VIEW_DEGREES = 52;
// The solar-system editor lets the camera go this much further out.
constexpr float EDITOR_DISTANCE_FACTOR = 4;
// Steps of a target's ramp, in degrees a step, by the sign of the way to go.
constexpr float ANGLE_RAMP = 0.1f;
// What counts as no speed at all.
constexpr float STILL = 0.01f;

float RampSign(float difference, float step)
{
    return difference <= 0 ? -step : step;
}

bool IsZero(const tVec3<float>& v)
{
    return std::fabs(v.x) < STILL && std::fabs(v.y) < STILL && std::fabs(v.z) < STILL;
}
} // namespace

cCameraEntity::cCameraEntity() : m_SceneCamera(std::make_unique<cCamera>())
{
    const cGameParameters& parameters = cGameParameters::Get();
    const float editorFactor = ViewModes().m_EditorShown ? EDITOR_DISTANCE_FACTOR : 1;
    m_CameraMaxDistance = parameters.CameraMaxDistance * editorFactor;
    m_CameraMinDistance = parameters.CameraMinDistance;
    m_CameraMaxZoomDistance = parameters.CameraMaxZoomDistance * editorFactor;
    m_CameraMinZoomDistance = parameters.CameraMinZoomDistance;
    m_CameraMaxDistanceActual = m_CameraMaxDistance;
    m_CameraMinDistanceActual = m_CameraMinDistance;
    UpdateNormalisedVector();
    m_SceneCamera->m_FieldOfView = DegToRad(FIELD_OF_VIEW_DEGREES);
    m_SceneCamera->m_Far = FAR_PLANE;
    m_SceneCamera->m_Near = NEAR_PLANE;
    m_SceneCamera->Invalidate();
    PlaceSceneCamera();
    AnimTimerServer().Add(MakeCallback<&cCameraEntity::Refresh>(this), CHANNEL_ANIM_100HZ);
}

cCameraEntity::~cCameraEntity()
{
    FreeStars();
    AnimTimerServer().RemoveAll(this);
}

void cCameraEntity::InitFromBase(const cBaseProduct& base)
{
    cEntity::InitFromBase(base);
    InitStars();
}

void cCameraEntity::StartScenario()
{
    cEntity::StartScenario();
    ResetStarTracking();
}

void cCameraEntity::AttachToSolarSystem(int solarSystemID)
{
    if (cSolarSystem* system = WorldSolarSystem(solarSystemID); system && system->GetScene())
        system->GetScene()->SetCamera(m_SceneCamera.get());
}

void cCameraEntity::SetPosTarget(const tVec3<float>& position, float speed)
{
    if (m_LinearCameraSpeedMode && position == m_PosTarget)
        return;
    m_PosTarget = position;
    m_PosTargetFlag = true;
    m_PosTargetSpeed = speed;
    m_OrigPosDiff = m_PosTarget - m_Pos;
    m_MaxPosSpeed = m_OrigPosDiff.LengthSq() == 0 ? tVec3<float>{0, 0, 0} : m_OrigPosDiff.Normalized();
    m_CurPosSpeed = {0, 0, 0};
}

void cCameraEntity::SetDistanceTarget(float distance, float speed)
{
    if (distance < m_CameraMinDistanceActual || distance > m_CameraMaxDistanceActual || distance == m_DistanceTarget)
        return;
    m_DistanceTarget = distance;
    m_DistanceTargetFlag = true;
    m_DistanceTargetSpeed = speed;
    m_OrigDistanceDiff = m_DistanceTarget - m_Distance;
    m_MaxDistanceSpeed = RampSign(m_OrigDistanceDiff, 1);
    m_CurDistanceSpeed = 0;
}

void cCameraEntity::SetRotateTarget(float angle, float speed)
{
    // The zoom mode looks north unless its top view is on.
    const sViewModes& view = ViewModes();
    m_RotateTarget = view.m_ZoomOut && !view.m_ZoomOutRotation ? 0 : angle;
    m_RotateTargetFlag = true;
    m_RotateTargetSpeed = speed;
    m_OrigRotateDiff = m_RotateTarget - m_Rotate;
    m_MaxRotateSpeed = RampSign(m_OrigRotateDiff, ANGLE_RAMP);
    m_CurRotateSpeed = 0;
}

void cCameraEntity::SetPitchTarget(float angle, float speed)
{
    m_PitchTarget = angle;
    m_PitchTargetFlag = true;
    m_PitchTargetSpeed = speed;
    m_OrigPitchDiff = m_PitchTarget - m_Pitch;
    m_MaxPitchSpeed = RampSign(m_OrigPitchDiff, ANGLE_RAMP);
    m_CurPitchSpeed = 0;
}

void cCameraEntity::NormalizeRotateTarget()
{
    m_RotateTarget = std::fmod(m_RotateTarget, 360.0f);
    while (m_RotateTarget > m_Rotate + 180)
        m_RotateTarget -= 360;
    while (m_RotateTarget < m_Rotate - 180)
        m_RotateTarget += 360;
}

void cCameraEntity::SetPointAndEye(const tVec3<float>& point, const tVec3<float>& eye)
{
    const tVec3<float> view = eye - point;
    m_Pos = point;
    if (view.LengthSq() != 0)
    {
        m_Distance = view.Length();
        m_Rotate = RadToDeg(Atan2(view.y, view.x));
        m_NormalisedVector = view / m_Distance;
        const tVec3<float>& n = m_NormalisedVector;
        m_Pitch = RadToDeg(Atan2(n.z, std::sqrt(n.x * n.x + n.y * n.y)));
    }
    m_PosTarget = m_Pos;
    m_DistanceTarget = m_Distance;
    m_RotateTarget = m_Rotate;
    m_PitchTarget = m_Pitch;
    m_PosTargetFlag = m_DistanceTargetFlag = m_RotateTargetFlag = m_PitchTargetFlag = false;
    m_PosTargetSpeed = m_DistanceTargetSpeed = m_RotateTargetSpeed = m_PitchTargetSpeed = 0;
    m_OrigPosDiff = m_MaxPosSpeed = m_CurPosSpeed = {0, 0, 0};
    m_OrigDistanceDiff = m_MaxDistanceSpeed = m_CurDistanceSpeed = 0;
    m_OrigRotateDiff = m_MaxRotateSpeed = m_CurRotateSpeed = 0;
    m_OrigPitchDiff = m_MaxPitchSpeed = m_CurPitchSpeed = 0;
}

void cCameraEntity::SetCameraMode(int mode)
{
    if (mode == m_CameraMode)
        return;
    if (m_CameraMode == CAMERA_TARGET)
        m_Pos = m_Pos + m_NormalisedVector * m_Distance;
    else
        m_Pos = m_Pos - m_NormalisedVector * m_Distance;
    m_CameraMode = mode;
}

bool cCameraEntity::IsRotationStopped() const
{
    return !m_DistanceTargetFlag && !m_RotateTargetFlag && !m_PitchTargetFlag && std::fabs(m_RotateSpeed) < STILL &&
           std::fabs(m_PitchSpeed) < STILL && std::fabs(m_DistanceSpeed - 1) < STILL;
}

bool cCameraEntity::IsStill() const
{
    return IsRotationStopped() && !m_PosTargetFlag && IsZero(m_PosSpeed);
}

void cCameraEntity::ResetViewOffsets()
{
    m_SceneCamera->m_EyeOffset = {0, 0, 0};
    m_SceneCamera->m_TargetOffset = {0, 0, 0};
    m_SceneCamera->m_RollOffset = 0;
}

tVec3<float> cCameraEntity::GetLookAt() const
{
    return m_CameraMode == CAMERA_TARGET ? m_Pos : m_Pos - m_NormalisedVector * m_Distance;
}

tVec3<float> cCameraEntity::GetEye() const
{
    return m_CameraMode == CAMERA_TARGET ? m_Pos + m_NormalisedVector * m_Distance : m_Pos;
}

void cCameraEntity::UpdateNormalisedVector()
{
    const float rotate = DegToRad(m_Rotate);
    const float pitch = DegToRad(m_Pitch);
    m_NormalisedVector = {Cos(rotate) * Cos(pitch), Sin(rotate) * Cos(pitch), Sin(pitch)};
}

void cCameraEntity::PlaceSceneCamera()
{
    m_SceneCamera->m_Eye = GetEye();
    m_SceneCamera->m_Target = GetLookAt();
    m_SceneCamera->m_Roll = m_Roll;
    m_SceneCamera->OnLocalChanged();
}

void cCameraEntity::RegisterMembers(cMemberTable& members) const
{
    cEntity::RegisterMembers(members);
    members.AddMember("NormalisedVector", &cCameraEntity::m_NormalisedVector);
    members.AddMember("LinearCameraSpeedMode", &cCameraEntity::m_LinearCameraSpeedMode);
    members.AddMember("OrigPosDiff", &cCameraEntity::m_OrigPosDiff);
    members.AddMember("MaxPosSpeed", &cCameraEntity::m_MaxPosSpeed);
    members.AddMember("CurPosSpeed", &cCameraEntity::m_CurPosSpeed);
    members.AddMember("OrigDistanceDiff", &cCameraEntity::m_OrigDistanceDiff);
    members.AddMember("MaxDistanceSpeed", &cCameraEntity::m_MaxDistanceSpeed);
    members.AddMember("CurDistanceSpeed", &cCameraEntity::m_CurDistanceSpeed);
    members.AddMember("OrigPitchDiff", &cCameraEntity::m_OrigPitchDiff);
    members.AddMember("MaxPitchSpeed", &cCameraEntity::m_MaxPitchSpeed);
    members.AddMember("CurPitchSpeed", &cCameraEntity::m_CurPitchSpeed);
    members.AddMember("OrigRotateDiff", &cCameraEntity::m_OrigRotateDiff);
    members.AddMember("MaxRotateSpeed", &cCameraEntity::m_MaxRotateSpeed);
    members.AddMember("CurRotateSpeed", &cCameraEntity::m_CurRotateSpeed);
    members.AddMember("PosSpeed", &cCameraEntity::m_PosSpeed);
    members.AddMember("Distance", &cCameraEntity::m_Distance);
    members.AddMember("Rotate", &cCameraEntity::m_Rotate);
    members.AddMember("Pitch", &cCameraEntity::m_Pitch);
    members.AddMember("DistanceSpeed", &cCameraEntity::m_DistanceSpeed);
    members.AddMember("RotateSpeed", &cCameraEntity::m_RotateSpeed);
    members.AddMember("PitchSpeed", &cCameraEntity::m_PitchSpeed);
    members.AddMember("SpeedMultiplier", &cCameraEntity::m_SpeedMultiplier);
    members.AddMember("ContinuedRotateMode", &cCameraEntity::m_ContinuedRotateMode);
    members.AddMember("FollowModeRotationLock", &cCameraEntity::m_FollowModeRotationLock);
    members.AddMember("DistanceTarget", &cCameraEntity::m_DistanceTarget);
    members.AddMember("DistanceTargetFlag", &cCameraEntity::m_DistanceTargetFlag);
    members.AddMember("DistanceTargetSpeed", &cCameraEntity::m_DistanceTargetSpeed);
    members.AddMember("RotateTarget", &cCameraEntity::m_RotateTarget);
    members.AddMember("RotateTargetFlag", &cCameraEntity::m_RotateTargetFlag);
    members.AddMember("RotateTargetSpeed", &cCameraEntity::m_RotateTargetSpeed);
    members.AddMember("PitchTarget", &cCameraEntity::m_PitchTarget);
    members.AddMember("PitchTargetFlag", &cCameraEntity::m_PitchTargetFlag);
    members.AddMember("PitchTargetSpeed", &cCameraEntity::m_PitchTargetSpeed);
    members.AddMember("PosTarget", &cCameraEntity::m_PosTarget);
    members.AddMember("PosTargetFlag", &cCameraEntity::m_PosTargetFlag);
    members.AddMember("PosTargetSpeed", &cCameraEntity::m_PosTargetSpeed);
    members.AddMember("Pos", &cCameraEntity::m_Pos);
    members.AddMember("RefreshEnabled", &cCameraEntity::m_RefreshEnabled);
    members.AddMember("CameraMaxDistanceActual", &cCameraEntity::m_CameraMaxDistanceActual);
    members.AddMember("CameraMinDistanceActual", &cCameraEntity::m_CameraMinDistanceActual);
    members.AddMember("CameraMaxDistance", &cCameraEntity::m_CameraMaxDistance);
    members.AddMember("CameraMinDistance", &cCameraEntity::m_CameraMinDistance);
    members.AddMember("CameraMaxZoomDistance", &cCameraEntity::m_CameraMaxZoomDistance);
    members.AddMember("CameraMinZoomDistance", &cCameraEntity::m_CameraMinZoomDistance);
    members.AddMember("ContRotSpeed", &cCameraEntity::m_ContRotSpeed);
    members.AddMember("CameraMode", &cCameraEntity::m_CameraMode);
}
