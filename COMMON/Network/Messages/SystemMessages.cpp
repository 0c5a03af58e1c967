#include "COMMON/Network/Messages/SystemMessages.h"

namespace Network
{
namespace
{
tRef<cKp5ClientInfo> ReadRecord(cMessageReader& reader)
{
    if (reader.Read<uint8_t>() != cKp5ClientInfo::TYPE)
        reader.Fail("a client record was expected");
    auto record = MakeRef<cKp5ClientInfo>();
    record->Read(reader);
    return record;
}

cClientNumber ReadMemberNumber(cMessageReader& reader)
{
    const auto number = reader.Read<cClientNumber>();
    if (!IsMemberNumber(number))
        reader.Fail("no client can have this number");
    return number;
}
} // namespace

void cGameClientInit::Read(cMessageReader& reader)
{
    m_Receiver = ReadMemberNumber(reader);
    m_Entries.resize(reader.Read<uint8_t>());
    for (cEntry& entry : m_Entries)
    {
        entry.m_Client = ReadMemberNumber(reader);
        if (reader.Read<uint8_t>() != 0)
            entry.m_Record = ReadRecord(reader);
    }
}

void cGameClientInit::Write(cByteWriter& writer) const
{
    writer.Write(m_Receiver);
    writer.Write(static_cast<uint8_t>(m_Entries.size()));
    for (const cEntry& entry : m_Entries)
    {
        writer.Write(entry.m_Client);
        writer.Write<uint8_t>(entry.m_Record ? 1 : 0);
        if (entry.m_Record)
            WriteNetworkMessage(writer, *entry.m_Record);
    }
}

cSetAuxiliaryClientInfo::cSetAuxiliaryClientInfo(cClientNumber client, tRef<cKp5ClientInfo> record)
    : m_Client(client), m_Record(std::move(record))
{
}

void cSetAuxiliaryClientInfo::Read(cMessageReader& reader)
{
    m_Client = reader.Read<cClientNumber>();
    m_Record = ReadRecord(reader);
}

void cSetAuxiliaryClientInfo::Write(cByteWriter& writer) const
{
    writer.Write(m_Client);
    WriteNetworkMessage(writer, *m_Record);
}

void cSysChat::Read(cMessageReader& reader)
{
    m_Sender = reader.Read<cClientNumber>();
    m_Text = AsText(reader.ReadBytes(reader.ReadCount(sizeof(char))));
}

void cSysChat::Write(cByteWriter& writer) const
{
    writer.Write(m_Sender);
    writer.Write(static_cast<uint32_t>(m_Text.size()));
    writer.WriteBytes(m_Text);
}

void cSysStat::Read(cMessageReader& reader)
{
    m_Figures.m_BufferedFrames = reader.Read<float>();
    m_Figures.m_PausesPerSecond = reader.Read<float>();
}

void cSysStat::Write(cByteWriter& writer) const
{
    writer.Write(m_Figures.m_BufferedFrames);
    writer.Write(m_Figures.m_PausesPerSecond);
}

void cChangePar::Read(cMessageReader& reader)
{
    m_FrameNumber = reader.Read<int32_t>();
    m_FrameDelay = reader.Read<int32_t>();
    m_FrameRate = reader.Read<int32_t>();
}

void cChangePar::Write(cByteWriter& writer) const
{
    writer.Write(m_FrameNumber);
    writer.Write(m_FrameDelay);
    writer.Write(m_FrameRate);
}
} // namespace Network
