#include "game/GameLogic/ScriptCommands/ScriptCameraStaging.h"

#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"

namespace
{
constexpr float GROUP_VIEW_FACTOR = 3.2F;
constexpr float OTHER_VIEW_FACTOR = 4.0F;
constexpr int FOLLOWING = 1;

/// The object of the name, dead or alive; the statement, or either form where asked, logs one that is not there.
cSpaceEntity* ObjectNamed(const CString& identifier, eScriptForm form, std::string_view unit, bool functionLogs = false)
{
    cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier);
    if (!entity && (form == eScriptForm::Statement || functionLogs))
        LogEntityNotFound(identifier, unit);
    return entity;
}

void FollowOnStarmap(cSpaceEntity& entity)
{
    GameUI().SetStarmapFollowedEntity(&entity);
    GameUI().SetStarmapFollowMode(FOLLOWING);
}
} // namespace

template <class Quantity>
void SetCameraQuantity(cCameraEntity& camera, const typename Quantity::cValue& value, bool gradually)
{
    if (gradually)
    {
        Quantity::SetTarget(camera, value, Quantity::GRADUAL_SPEED);
        return;
    }
    Quantity::Flag(camera) = false;
    Quantity::Speed(camera) = Quantity::GRADUAL_SPEED;
    Quantity::SetTarget(camera, value, cCameraEntity::IMMEDIATE_SPEED);
}

template void SetCameraQuantity<cCameraPosition>(cCameraEntity&, const tVec3<float>&, bool);
template void SetCameraQuantity<cCameraDistance>(cCameraEntity&, const float&, bool);
template void SetCameraQuantity<cCameraRotation>(cCameraEntity&, const float&, bool);
template void SetCameraQuantity<cCameraPitch>(cCameraEntity&, const float&, bool);

template <class Row> void tScriptCameraSet<Row>::Run(const typename tScriptCameraSet::cValues& values, eScriptForm)
{
    if (cCameraEntity* camera = ScriptCamera())
        SetCameraQuantity<typename Row::cQuantity>(*camera, std::get<0>(values), std::get<1>(values));
}

template <class Row>
void tScriptCameraSetInstant<Row>::Run(const typename tScriptCameraSetInstant::cValues& values, eScriptForm)
{
    if (cCameraEntity* camera = ScriptCamera())
        SetCameraQuantity<typename Row::cQuantity>(*camera, std::get<0>(values), false);
}

template class tScriptCameraSet<cCameraPosSetRow>;
template class tScriptCameraSetInstant<cCameraPosSetRow>;
template class tScriptCameraSet<cCameraSetDistRow>;
template class tScriptCameraSetInstant<cCameraSetDistRow>;
template class tScriptCameraSet<cCameraSetRotRow>;
template class tScriptCameraSetInstant<cCameraSetRotRow>;
template class tScriptCameraSet<cCameraSetPitchRow>;
template class tScriptCameraSetInstant<cCameraSetPitchRow>;

void cScriptCameraSpeedRot::Run(const cValues& values, eScriptForm)
{
    if (cCameraEntity* camera = ScriptCamera())
        camera->m_RotateSpeed = std::get<0>(values);
}

void cScriptCameraPosSetRelative::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, offset, gradually] = values;
    const cSpaceEntity* entity = ObjectNamed(identifier, form, UNIT);
    if (cCameraEntity* camera = ScriptCamera(); entity && camera)
        SetCameraQuantity<cCameraPosition>(*camera, entity->GetPosition() + offset, gradually);
}

bool cScriptCameraPosSetRelativeInstant::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, offset] = values;
    const cSpaceEntity* entity = ObjectNamed(identifier, form, UNIT);
    if (!entity)
        return false;
    if (cCameraEntity* camera = ScriptCamera())
    {
        camera->SetCameraMode(cCameraEntity::CAMERA_TARGET);
        const tVec3<float> point = entity->GetPosition();
        camera->SetPointAndEye(point, point + offset);
    }
    return true;
}

void cScriptCameraFollowPos::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, offset, gradually] = values;
    cSpaceEntity* entity = ObjectNamed(identifier, form, UNIT, true);
    cCameraEntity* camera = ScriptCamera();
    if (!entity || !camera)
        return;
    camera->m_FollowMode = true;
    camera->m_FollowedEntity = entity;
    SetCameraQuantity<cCameraPosition>(*camera, entity->GetPosition() + offset, gradually);
    FollowOnStarmap(*entity);
}

void CameraStagingActions::CameraFollowPosInstant(eScriptForm form, const CString& identifier,
                                                  const tVec3<float>& offset)
{
    cSpaceEntity* entity = ObjectNamed(identifier, form, "Script/ScriptCameraFollowPosInstant");
    cCameraEntity* camera = ScriptCamera();
    if (!entity || !camera)
        return;
    camera->SetCameraMode(cCameraEntity::CAMERA_FREE);
    GameUI().SetStarmapFollowedEntity(entity);
    camera->m_FollowMode = true;
    GameUI().SetStarmapFollowMode(FOLLOWING);
    SetCameraQuantity<cCameraPosition>(*camera, entity->GetPosition() + offset, false);
}

void cScriptCameraFollowRot::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, heading, gradually] = values;
    cSpaceEntity* entity = ObjectNamed(identifier, form, UNIT);
    cCameraEntity* camera = ScriptCamera();
    if (!entity || !camera)
        return;
    const float factor = KindCast<cGroup>(entity) ? GROUP_VIEW_FACTOR : OTHER_VIEW_FACTOR;
    const float distance = entity->GetRadius() * factor;
    SetCameraQuantity<cCameraPosition>(*camera, entity->GetPosition(), gradually);
    SetCameraQuantity<cCameraRotation>(*camera, heading, gradually);
    SetCameraQuantity<cCameraDistance>(*camera, distance, gradually);
    GameUI().SelectOnStarmap(*entity, false);
    FollowOnStarmap(*entity);
}

tVec3<float> cScriptCameraGetPos::Run(const cValues&)
{
    const cCameraEntity* camera = ScriptCamera();
    return camera ? camera->m_PosTarget : tVec3<float>{};
}

template <bool On> bool tScriptAnimMode<On>::smtEvalFunc(std::span<const cScriptValue>, cScriptValue&)
{
    Execute({});
    return true;
}

template <bool On> void tScriptAnimMode<On>::Execute(const cScriptParameters&)
{
    if (cWorld* world = cWorld::GetIfExists())
        world->SetAnimMode(On);
}

template class tScriptAnimMode<true>;
template class tScriptAnimMode<false>;
