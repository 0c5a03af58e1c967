#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What mission scripts ask about research. An invention is named by its identifier together with the empire that owns
// it. Function forms only.

namespace InventionAnswers
{
CString Accessible(const CString& receiver, const CString& holder);
float Percentage(const CString& empire, const CString& invention);
float ResearchPointCost(const CString& empire, const CString& invention);
float Status(const CString& empire, const CString& invention);
CString Researching(const CString& empire);
} // namespace InventionAnswers

/// GETACCESSIBLEINVENTION(receiver, holder): the first invention that the holder has researched and the receiver has
/// not; empty for none.
using cScriptGetAccessibleInvention = tScriptAnswer<"GETACCESSIBLEINVENTION", InventionAnswers::Accessible>;
/// GETINVENTIONPERCENTAGE(empire, invention): how much of its research is done, in whole per cent.
using cScriptGetInventionPercentage = tScriptAnswer<"GETINVENTIONPERCENTAGE", InventionAnswers::Percentage>;
/// GETINVENTIONRPCOST(empire, invention): its price in research points.
using cScriptGetInventionRPCost = tScriptAnswer<"GETINVENTIONRPCOST", InventionAnswers::ResearchPointCost>;
/// GETINVENTIONSTATUS(empire, invention): its state, 0 to 5 (5 researched); 0 when there is none.
using cScriptGetInventionStatus = tScriptAnswer<"GETINVENTIONSTATUS", InventionAnswers::Status>;
/// GETRESEARCHINGINVENTION(empire): the invention under research, empty for none.
using cScriptGetResearchingInvention = tScriptAnswer<"GETRESEARCHINGINVENTION", InventionAnswers::Researching>;
