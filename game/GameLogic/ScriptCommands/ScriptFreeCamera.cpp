#include "game/GameLogic/ScriptCommands/ScriptFreeCamera.h"

#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
/// The camera, made a free camera.
cCameraEntity* FreeCamera()
{
    cCameraEntity* camera = ScriptCamera();
    if (camera)
        camera->SetCameraMode(cCameraEntity::CAMERA_FREE);
    return camera;
}
} // namespace

template <class Row>
void tScriptFreeCameraSet<Row>::Run(const typename tScriptFreeCameraSet::cValues& values, eScriptForm)
{
    using cQuantity = typename Row::cQuantity;
    const auto& [value, speed, gradually] = values;
    cCameraEntity* camera = FreeCamera();
    if (!camera)
        return;
    const typename cQuantity::cValue wanted = Row::RELATIVE ? cQuantity::Target(*camera) + value : value;
    if (gradually)
        cQuantity::SetTarget(*camera, wanted, speed);
    else
        SetCameraQuantity<cQuantity>(*camera, wanted, false);
}

template class tScriptFreeCameraSet<
    tFreeCameraRow<cCameraPosition, false, FreeCameraNames::SET_POS, FreeCameraNames::POSITION>>;
template class tScriptFreeCameraSet<
    tFreeCameraRow<cCameraPosition, true, FreeCameraNames::SET_POS_REL, FreeCameraNames::POSITION>>;
template class tScriptFreeCameraSet<
    tFreeCameraRow<cCameraRotation, false, FreeCameraNames::SET_ROT, FreeCameraNames::ROTATION>>;
template class tScriptFreeCameraSet<
    tFreeCameraRow<cCameraRotation, true, FreeCameraNames::SET_ROT_REL, FreeCameraNames::ROTATION>>;
template class tScriptFreeCameraSet<
    tFreeCameraRow<cCameraPitch, false, FreeCameraNames::SET_PITCH, FreeCameraNames::PITCH>>;
template class tScriptFreeCameraSet<
    tFreeCameraRow<cCameraPitch, true, FreeCameraNames::SET_PITCH_REL, FreeCameraNames::PITCH>>;

void cScriptFCamFollow::Run(const cValues& values, eScriptForm)
{
    cSpaceEntity* entity = FindNamed<cSpaceEntity>(std::get<0>(values));
    if (!entity)
        return;
    cCameraEntity* camera = FreeCamera();
    GameUI().SetStarmapFollowedEntity(entity);
    if (camera)
        camera->m_FollowMode = true;
    GameUI().SetStarmapFollowMode(1);
}

bool cScriptFCamFollowOff::smtEvalFunc(std::span<const cScriptValue>, cScriptValue&)
{
    Execute({});
    return true;
}

void cScriptFCamFollowOff::Execute(const cScriptParameters&)
{
    if (cCameraEntity* camera = FreeCamera())
        camera->m_FollowMode = false;
    GameUI().SetStarmapFollowMode(0);
}
