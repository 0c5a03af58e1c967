#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// A name for a mission script to give.

namespace NameAnswers
{
CString GenerateName(const CString& type, int kind);
} // namespace NameAnswers

/// GENERATENAME(type, kind): a name of the name generator's type, translated. Kind 1, 2 or 3 draws again, up to 50
/// times in all, while a living hero, group or empire bears it; any other kind takes the first. Function form only.
using cScriptGenerateName = tScriptAnswer<"GENERATENAME", NameAnswers::GenerateName>;
