#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"

#include "game/GameLogic/ScriptCommands/ScriptCameraCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptGeneralMessage.h"
#include "game/GameLogic/ScriptCommands/ScriptGrants.h"
#include "game/GameLogic/ScriptCommands/ScriptPresentation.h"
#include "game/GameLogic/ScriptCommands/ScriptSearches.h"

namespace
{
// One block for each stretch of the alphabet, a command a row, in the order of the names.

void AddCommandsAToF(cScriptCommandList& commands)
{
    commands.Add<cScriptAddMoney>();
    commands.Add<cScriptBeep>();
    commands.Add<cScriptCameraPlay>();
    commands.Add<cScriptCameraPlayk>();
    commands.Add<cScriptCameraRec>();
    commands.Add<cScriptFind>();
    commands.Add<cScriptFindHero>();
    commands.Add<cScriptFindShip>();
}

void AddCommandsGToL(cScriptCommandList& commands)
{
    commands.Add<cScriptGeneralMessage>();
}

void AddCommandsMToW(cScriptCommandList&) {}
} // namespace

cScriptCommandList GameScriptCommands()
{
    cScriptCommandList commands;
    AddCommandsAToF(commands);
    AddCommandsGToL(commands);
    AddCommandsMToW(commands);
    return commands;
}
