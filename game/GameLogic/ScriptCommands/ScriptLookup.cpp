#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include "COMMON/System/Logs.h"
#include "game/GameLogic/World.h"

void LogEntityNotFound(const CString& identifier, std::string_view unit)
{
    ScriptLog.Write("Entity Not Found: \"%s\" %s", identifier, unit);
}

cCameraEntity* ScriptCamera()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetActiveCamera() : nullptr;
}
