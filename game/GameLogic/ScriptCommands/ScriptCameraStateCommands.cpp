#include "game/GameLogic/ScriptCommands/ScriptCameraStateCommands.h"

#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

bool CameraStateAnswers::IsStill()
{
    const cCameraEntity* camera = ScriptCamera();
    return camera && camera->IsStill();
}

bool CameraStateAnswers::IsRotationStopped()
{
    const cCameraEntity* camera = ScriptCamera();
    return camera && camera->IsRotationStopped();
}

template <bool Linear> void tScriptLinearCamera<Linear>::Run(const typename tScriptLinearCamera::cValues&, eScriptForm)
{
    if (cCameraEntity* camera = ScriptCamera())
        camera->m_LinearCameraSpeedMode = Linear;
}

template class tScriptLinearCamera<true>;
template class tScriptLinearCamera<false>;
