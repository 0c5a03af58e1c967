#include "game/GameLogic/ScriptCommands/ScriptCameraCommands.h"

#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "game/GameLogic/GameUI.h"

template <class Call> std::optional<CString> tScriptCameraCommand<Call>::CameraPathOf(const CString& name)
{
    // The name is the level's data, which a network game may have brought from another machine.
    if (!name.IsEmpty() && !IsPlainFileName(name.View()))
    {
        ScriptRunLog.Write("%s: the camera path '%s' is not a name of a file in Cameras", NAME, name);
        return std::nullopt;
    }
    return "Cameras/" + name + ".cam";
}

void cCameraPlayCall::Run(const CString& path)
{
    GameUI().PlayCameraFlight(path, false);
}

void cCameraPlayAtKeysCall::Run(const CString& path)
{
    GameUI().PlayCameraFlight(path, true);
}

void cCameraRecordCall::Run(const CString& path)
{
    GameUI().RecordCameraFlight(path);
}

template class tScriptCameraCommand<cCameraPlayCall>;
template class tScriptCameraCommand<cCameraPlayAtKeysCall>;
template class tScriptCameraCommand<cCameraRecordCall>;
