#include "game/GameLogic/Campaign/ScriptVariable.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "game/GameLogic/Campaign/RecordBytes.h"

using namespace CampaignBytes;

void cGameDataHolder::cScriptVariable::Save(cByteWriter& writer) const
{
    writer.WriteZString(m_Name);
    writer.Write<int32_t>(m_Integer);
    WriteFlag(writer, m_FirstFlag);
    WriteFlag(writer, m_SecondFlag);
    m_Value.Write(writer);
}

void cGameDataHolder::cScriptVariable::Load(cByteReader& reader)
{
    m_Name = reader.ReadZString();
    m_Integer = reader.Read<int32_t>();
    m_FirstFlag = ReadFlag(reader);
    m_SecondFlag = ReadFlag(reader);
    m_Value = cScriptValue::Read(reader);
}
