#include "game/Script/ScriptTimer.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

void cScriptTimer::Tick()
{
    if (!m_IsCounting || m_IsStopped)
        return;
    const float count = m_Value.GetNumber();
    if (count < m_Limit || m_Limit == 0)
        m_Value = count + 1;
    else
        m_IsStopped = true;
}

float cScriptTimer::GetRemaining() const
{
    const float count = m_Value.GetNumber();
    return m_Limit > 0 ? std::max(m_Limit - count, 0.f) : count;
}

void cScriptTimer::Write(cByteWriter& writer) const
{
    writer.WriteZString(m_Name);
    writer.Write(m_Limit);
    writer.Write(m_IsCounting);
    writer.Write(m_IsStopped);
    m_Value.Write(writer);
}

void cScriptTimer::Read(cByteReader& reader)
{
    m_Name = reader.ReadZString();
    reader.Read(m_Limit);
    reader.Read(m_IsCounting);
    reader.Read(m_IsStopped);
    m_Value = cScriptValue::Read(reader);
}
