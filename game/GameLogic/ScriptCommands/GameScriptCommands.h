#pragma once

#include "game/Script/ScriptCommandList.h"

/// Every command that the world's mission scripts may use, the groups' own scripts among them, by name. The one
/// list of them: a new command is a class of this folder (see cScriptCommand and tScriptForms) and a row here.
cScriptCommandList GameScriptCommands();
