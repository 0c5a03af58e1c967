#pragma once

#include "game/Script/ScriptCommandList.h"

/// Every command that the world's mission scripts may use, the groups' own scripts among them, by name. The one
/// list of them: a new command is a class or a row of an answer of this folder (see cScriptCommand, tScriptForms and
/// tScriptAnswer) and a row here.
cScriptCommandList GameScriptCommands();
