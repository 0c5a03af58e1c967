#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Tests of empires, of the game, of the interface and of texts. Function forms only.

namespace EmpireTestAnswers
{
bool IsAttackedBySpy(const CString& empire);
bool IsPlayerEmpire(const CString& empire);
bool IsRealEmpire(const CString& empire);
bool IsRandomEmpire(const CString& empire);
bool IsProductable(int kind, const CString& empire);
bool IsMultiPlayer();
bool IsScreenActive(const CString& name);
bool IsEqual(const CString& a, const CString& b);
} // namespace EmpireTestAnswers

/// ISATTACKEDBYSPY(empire): a spy has attacked the empire.
using cScriptIsAttackedBySpy = tScriptAnswer<"ISATTACKEDBYSPY", EmpireTestAnswers::IsAttackedBySpy>;
/// ISPLAYEREMPIRE(empire): a human player leads it.
using cScriptIsPlayerEmpire = tScriptAnswer<"ISPLAYEREMPIRE", EmpireTestAnswers::IsPlayerEmpire>;
/// ISREALEMPIRE(empire): a human or the computer leads it.
using cScriptIsRealEmpire = tScriptAnswer<"ISREALEMPIRE", EmpireTestAnswers::IsRealEmpire>;
/// ISRANDOMEMPIRE(empire): it holds no player's seat.
using cScriptIsRandomEmpire = tScriptAnswer<"ISRANDOMEMPIRE", EmpireTestAnswers::IsRandomEmpire>;
/// ISPRODUCTABLE(kind, empire): the empire may have one more active group of the kind: 1 ships, 2 spies, 3 special, 4
/// second special, 0 any of them.
using cScriptIsProductable = tScriptAnswer<"ISPRODUCTABLE", EmpireTestAnswers::IsProductable>;
/// ISMULTIPLAYER(): true, in every game.
using cScriptIsMultiPlayer = tScriptAnswer<"ISMULTIPLAYER", EmpireTestAnswers::IsMultiPlayer>;
/// ISSCREENACTIVE(name): the interface screen of that name, compared with case, is shown. This machine's own answer.
using cScriptIsScreenActive = tScriptAnswer<"ISSCREENACTIVE", EmpireTestAnswers::IsScreenActive>;
/// ISEQ(a, b): the texts are equal in any case.
using cScriptIsEQ = tScriptAnswer<"ISEQ", EmpireTestAnswers::IsEqual>;
