#include "game/GameLogic/ScriptCommands/ScriptCameraStateCommands.h"

#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
void SetLinearSpeedMode(bool linear)
{
    if (cCameraEntity* camera = ScriptCamera())
        camera->m_LinearCameraSpeedMode = linear;
}
} // namespace

bool cScriptIsCameraStopt::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    const cCameraEntity* camera = ScriptCamera();
    result = camera && camera->IsStill();
    return true;
}

bool cScriptIsCameraRotStopt::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    const cCameraEntity* camera = ScriptCamera();
    result = camera && camera->IsRotationStopped();
    return true;
}

bool cScriptLinearCameraOn::smtEvalFunc(std::span<const cScriptValue>, cScriptValue&)
{
    SetLinearSpeedMode(true);
    return true;
}

void cScriptLinearCameraOn::Execute(const cScriptParameters&)
{
    SetLinearSpeedMode(true);
}

bool cScriptLinearCameraOff::smtEvalFunc(std::span<const cScriptValue>, cScriptValue&)
{
    SetLinearSpeedMode(false);
    return true;
}

void cScriptLinearCameraOff::Execute(const cScriptParameters&)
{
    SetLinearSpeedMode(false);
}
