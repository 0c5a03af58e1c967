#pragma once

#include "COMMON/Expression/ScriptValue.h"

/// A named count of a script's ticks. The campaign keeps its saved variables in the same record.
struct cScriptTimer
{
    /// The fewest bytes that Write can give.
    static constexpr size_t MIN_SAVED_SIZE = 11;

    CString m_Name; ///< In lower case.
    cScriptValue m_Value;
    float m_Limit = 0; ///< The count at which it stops; 0 for none.
    bool m_IsCounting = false;
    bool m_IsStopped = true;

    void Tick();

    /// What is left of the limit; without one, the count.
    float GetRemaining() const;

    void Write(cByteWriter& writer) const;
    void Read(cByteReader& reader);
};
