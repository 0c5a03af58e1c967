#include "game/GameLogic/ScriptCommands/ScriptGameCamera.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float DEGREES_PER_RADIAN = 57.29577951308232F;
/// The speed that a jump leaves in a target's speed field, and the one for the point looked at.
constexpr float JUMP_LEFT_SPEED = 50;
constexpr float JUMP_LEFT_POSITION_SPEED = 60;
constexpr int LOOK_AT_POINT = 0;

/// The camera of the system on view, looking at its point; null without one.
cCameraEntity* PreparedCamera()
{
    cCameraEntity* camera = ScriptCamera();
    if (camera)
        camera->SetCameraMode(LOOK_AT_POINT);
    return camera;
}

float Degrees(float cosine)
{
    return Acos(std::clamp(cosine, -1.0F, 1.0F)) * DEGREES_PER_RADIAN;
}

float Length(const tVec3<float>& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

/// The object whose heading counts: a group's first ship for the group; null for a group without ships.
const cSpaceEntity* HeadingHolder(const CString& identifier)
{
    const cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier);
    if (const auto* group = KindCast<cGroup>(entity))
        return group->GetFirstShip();
    return entity;
}

std::optional<cHeadingAngles> HeadingOf(const CString& identifier)
{
    const cSpaceEntity* holder = HeadingHolder(identifier);
    const cModel* model = holder ? holder->GetModel() : nullptr;
    if (!model)
        return std::nullopt;
    return GetHeadingAngles(model->GetWorldMatrix().Row(0));
}

void PointAt(const tVec3<float>& position, float speed, bool gradual)
{
    if (cCameraEntity* camera = PreparedCamera())
    {
        if (gradual)
            cTCamPositionRow::Approach(*camera, position, speed);
        else
            cTCamPositionRow::Jump(*camera, position);
    }
}

template <class Row> void SetAngle(float value, float speed, bool gradual)
{
    if (cCameraEntity* camera = PreparedCamera())
    {
        if (gradual)
            Row::Approach(*camera, value, speed);
        else
            Row::Jump(*camera, value);
    }
}
} // namespace

std::optional<cHeadingAngles> GetHeadingAngles(const tVec3<float>& heading)
{
    if (heading.x * heading.x + heading.y * heading.y == 0)
        return std::nullopt;
    const float length = Length(heading);
    const tVec3<float> unit{heading.x / length, heading.y / length, heading.z / length};
    const float flatUnit = std::sqrt(unit.x * unit.x + unit.y * unit.y);
    const float flat = std::sqrt(heading.x * heading.x + heading.y * heading.y);
    cHeadingAngles angles;
    if (flatUnit > 0)
        angles.m_Climb = Degrees((unit.x * unit.x + unit.y * unit.y) / flatUnit);
    angles.m_Bearing = Degrees(heading.x / flat);
    angles.m_Down = unit.z < 0;
    angles.m_TowardsMinusY = heading.y / flat < 0;
    return angles;
}

void cTCamDistanceRow::Approach(cCameraEntity& camera, float value, float speed)
{
    camera.SetDistanceTarget(value, speed);
}

void cTCamDistanceRow::Jump(cCameraEntity& camera, float value)
{
    camera.m_DistanceTargetFlag = false;
    camera.m_DistanceTargetSpeed = JUMP_LEFT_SPEED;
    camera.SetDistance(value);
}

void cTCamDistanceByRow::Approach(cCameraEntity& camera, float delta, float speed)
{
    camera.MoveDistanceBy(delta, speed);
}

void cTCamDistanceByRow::Jump(cCameraEntity& camera, float delta)
{
    cTCamDistanceRow::Jump(camera, camera.m_DistanceTarget + delta);
}

void cTCamPitchRow::Approach(cCameraEntity& camera, float value, float speed)
{
    camera.SetPitchTarget(value, speed);
}

void cTCamPitchRow::Jump(cCameraEntity& camera, float value)
{
    camera.m_PitchTargetFlag = false;
    camera.m_PitchTargetSpeed = JUMP_LEFT_SPEED;
    camera.SetPitch(value);
}

void cTCamPitchByRow::Approach(cCameraEntity& camera, float delta, float speed)
{
    camera.PitchBy(delta, speed);
}

void cTCamPitchByRow::Jump(cCameraEntity& camera, float delta)
{
    cTCamPitchRow::Jump(camera, camera.m_PitchTarget + delta);
}

void cTCamRotationRow::Approach(cCameraEntity& camera, float value, float speed)
{
    camera.SetRotateTarget(value, speed);
}

void cTCamRotationRow::Jump(cCameraEntity& camera, float value)
{
    camera.m_RotateTargetFlag = false;
    camera.m_RotateTargetSpeed = JUMP_LEFT_SPEED;
    camera.SetRotate(value);
}

void cTCamRotationByRow::Approach(cCameraEntity& camera, float delta, float speed)
{
    camera.RotateBy(delta, speed);
}

void cTCamRotationByRow::Jump(cCameraEntity& camera, float delta)
{
    cTCamRotationRow::Jump(camera, camera.m_RotateTarget + delta);
}

void cTCamPositionRow::Approach(cCameraEntity& camera, const tVec3<float>& value, float speed)
{
    camera.SetPosTarget(value, speed);
}

void cTCamPositionRow::Jump(cCameraEntity& camera, const tVec3<float>& value)
{
    camera.m_PosTargetFlag = false;
    camera.m_PosTargetSpeed = JUMP_LEFT_POSITION_SPEED;
    camera.SetPos(value);
}

void cTCamPositionByRow::Approach(cCameraEntity& camera, const tVec3<float>& delta, float speed)
{
    camera.MoveBy(delta, speed);
}

void cTCamPositionByRow::Jump(cCameraEntity& camera, const tVec3<float>& delta)
{
    cTCamPositionRow::Jump(camera, camera.m_PosTarget + delta);
}

template <class Row> void tScriptTCamSet<Row>::Run(const cValues& values, eScriptForm)
{
    const auto& [value, speed, gradual] = values;
    if (cCameraEntity* camera = PreparedCamera())
    {
        if (gradual)
            Row::Approach(*camera, value, speed);
        else
            Row::Jump(*camera, value);
    }
}

template class tScriptTCamSet<cTCamDistanceRow>;
template class tScriptTCamSet<cTCamDistanceByRow>;
template class tScriptTCamSet<cTCamPitchRow>;
template class tScriptTCamSet<cTCamPitchByRow>;
template class tScriptTCamSet<cTCamRotationRow>;
template class tScriptTCamSet<cTCamRotationByRow>;
template class tScriptTCamSet<cTCamPositionRow>;
template class tScriptTCamSet<cTCamPositionByRow>;

void cScriptTCamSetPosEntity::Run(const cValues& values, eScriptForm)
{
    const auto& [identifier, speed, gradual] = values;
    if (const cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier))
        PointAt(entity->GetPosition(), speed, gradual);
}

void cScriptTCamSetPitchEntity::Run(const cValues& values, eScriptForm)
{
    const auto& [identifier, given, speed, gradual] = values;
    float pitch = given;
    if (const std::optional<cHeadingAngles> angles = HeadingOf(identifier))
        pitch += angles->m_Down ? -angles->m_Climb : angles->m_Climb;
    SetAngle<cTCamPitchRow>(pitch, speed, gradual);
}

void cScriptTCamSetRotEntity::Run(const cValues& values, eScriptForm)
{
    const auto& [identifier, offset, speed, gradual] = values;
    const cSpaceEntity* holder = HeadingHolder(identifier);
    if (!holder)
        return;
    float rotation = offset;
    if (const std::optional<cHeadingAngles> angles = HeadingOf(identifier))
    {
        rotation = angles->m_Bearing + offset;
        if (angles->m_TowardsMinusY)
            rotation = -rotation;
    }
    SetAngle<cTCamRotationRow>(rotation, speed, gradual);
}

template <int Which> float tScriptTCamGet<Which>::Run(const std::tuple<>&)
{
    const cCameraEntity* camera = ScriptCamera();
    if (!camera)
        return 0;
    if constexpr (Which == 0)
        return camera->m_Distance;
    else if constexpr (Which == 1)
        return camera->m_Pitch;
    else
        return camera->m_Rotate;
}

template class tScriptTCamGet<0>;
template class tScriptTCamGet<1>;
template class tScriptTCamGet<2>;

void cScriptTCamFollow::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, rotationLock, speed, gradual] = values;
    cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier);
    if (!entity || (form == eScriptForm::Statement && entity->GetStringID() != StringToLower(identifier.Str())))
        return;
    cCameraEntity* camera = PreparedCamera();
    if (!camera)
        return;
    camera->m_FollowMode = true;
    if (gradual)
        cTCamPositionRow::Approach(*camera, entity->GetPosition(), speed);
    else
        cTCamPositionRow::Jump(*camera, entity->GetPosition());
    camera->m_FollowModeRotationLock = rotationLock;
    GameUI().SetStarmapFollowedEntity(entity);
    GameUI().SetStarmapFollowMode(1);
}

void cScriptTCamFollowOff::Run(const cValues&, eScriptForm)
{
    if (cCameraEntity* camera = PreparedCamera())
        camera->m_FollowMode = false;
    GameUI().SetStarmapFollowMode(0);
}

cScriptTCamContRot::cScriptTCamContRot(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None, Number}) {}

bool cScriptTCamContRot::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (cCameraEntity* camera = PreparedCamera(); camera && !arguments.empty())
    {
        camera->m_ContRotSpeed = CommandNumber(arguments[0].GetNumber());
        camera->m_ContinuedRotateMode = true;
    }
    return true;
}

void cScriptTCamContRot::Execute(const cScriptParameters& parameters)
{
    cCameraEntity* camera = ScriptCamera();
    float speed = camera ? camera->m_ContRotSpeed : 0;
    ReadParameters(parameters, {{"speed", speed}});
    camera = PreparedCamera();
    if (camera)
    {
        camera->m_ContRotSpeed = speed;
        camera->m_ContinuedRotateMode = true;
    }
}

template <bool Stop> void tScriptTCamContRotOff<Stop>::Run(const std::tuple<>&, eScriptForm)
{
    cCameraEntity* camera = Stop ? PreparedCamera() : ScriptCamera();
    if (camera)
        camera->m_ContinuedRotateMode = false;
}

template class tScriptTCamContRotOff<false>;
template class tScriptTCamContRotOff<true>;
