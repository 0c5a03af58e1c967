#pragma once

#include "COMMON/Expression/ScriptValue.h"
#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/GameDataHolder.h"

class cByteReader;
class cByteWriter;

/// A variable that a mission script saved for a later mission: its name, its value and the script engine's three
/// further fields, which the holder keeps as they are.
struct cGameDataHolder::cScriptVariable
{
    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader);

    CString m_Name;
    cScriptValue m_Value;
    int32_t m_Integer = 0;
    bool m_FirstFlag = false;
    bool m_SecondFlag = false;
};
