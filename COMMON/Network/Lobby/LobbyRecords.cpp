#include "COMMON/Network/Lobby/LobbyRecords.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"

#include <array>

namespace Network::Lobby
{
namespace
{
// The fields of each record, in the order in which they travel.
template <class A> void Fields(sHello& r, A& a)
{
    a(r.m_Version, r.m_Game, r.m_Nick);
}
template <class A> void Fields(sCreateRoom& r, A& a)
{
    a(r.m_Name, r.m_MaxMembers);
}
template <class A> void Fields(sJoinRoom& r, A& a)
{
    a(r.m_Room);
}
template <class A> void Fields(sLeaveRoom& r, A& a)
{
    a(r.m_Kind);
}
template <class A> void Fields(sChat& r, A& a)
{
    a(r.m_Kind, r.m_Nick, r.m_Text);
}
template <class A> void Fields(sSetReady& r, A& a)
{
    a(r.m_Ready);
}
template <class A> void Fields(sStartGame& r, A& a)
{
    a(r.m_Text);
}
template <class A> void Fields(sPong& r, A& a)
{
    a(r.m_Token);
}
template <class A> void Fields(sWelcome& r, A& a)
{
    a(r.m_Address);
}
template <class A> void Fields(sNickRefused& r, A& a)
{
    a(r.m_Refusal, r.m_Nick);
}
template <class A> void Fields(sRoomJoined& r, A& a)
{
    a(r.m_Success, r.m_Kind, r.m_Room, r.m_Refusal);
}
template <class A> void Fields(sMembers& r, A& a)
{
    a(r.m_Kind, r.m_Members);
}
template <class A> void Fields(sListing& r, A& a)
{
    a(r.m_Message, r.m_Room, r.m_Name, r.m_HostAddress, r.m_Ping);
}
template <class A> void Fields(sGameStarted& r, A& a)
{
    a(r.m_HostAddress, r.m_Text);
}
template <class A> void Fields(sPing& r, A& a)
{
    a(r.m_Token);
}
// The records without fields.
template <class R, class A> void Fields(R&, A&) {}

/// No text of a record is longer than a chat line.
constexpr size_t MAX_TEXT_LENGTH = MAX_CHAT_LENGTH;

class cWriteFields
{
public:
    explicit cWriteFields(cByteWriter& writer) : m_Writer(writer) {}

    void operator()(auto&... fields) { (Write(fields), ...); }

private:
    void Write(const CString& text) { m_Writer.WriteZString(text.Str()); }
    void Write(const std::vector<sMember>& members)
    {
        m_Writer.Write(static_cast<uint16_t>(members.size()));
        for (const sMember& member : members)
            Write(member.m_Nick), Write(member.m_Flags);
    }
    template <class T> void Write(const T& value) { m_Writer.Write(value); }

    cByteWriter& m_Writer;
};

class cReadFields
{
public:
    explicit cReadFields(cByteReader& reader) : m_Reader(reader) {}

    void operator()(auto&... fields) { (Read(fields), ...); }

private:
    void Read(CString& text)
    {
        text = m_Reader.ReadZString();
        if (static_cast<size_t>(text.GetLength()) > MAX_TEXT_LENGTH)
            m_Reader.Fail(CStringFormat("a text of %d bytes, more than %zu", text.GetLength(), MAX_TEXT_LENGTH));
    }
    void Read(std::vector<sMember>& members)
    {
        const auto count = m_Reader.Read<uint16_t>();
        // A nick's NUL and the flags at the least.
        m_Reader.RequireElements(count, 2);
        members.resize(count);
        for (sMember& member : members)
            Read(member.m_Nick), Read(member.m_Flags);
    }
    template <class T> void Read(T& value) { value = m_Reader.Read<T>(); }

    cByteReader& m_Reader;
};

template <size_t... Index> cRecord MakeRecord(uint8_t type, std::index_sequence<Index...>, cByteReader& reader)
{
    cRecord record;
    const bool known =
        ((std::variant_alternative_t<Index, cRecord>::TYPE == type ? (record.emplace<Index>(), true) : false) || ...);
    if (!known)
        reader.Fail(CStringFormat("a record of the unknown type %u", type));
    return record;
}
} // namespace

std::vector<std::byte> EncodeRecord(const cRecord& record)
{
    cByteWriter writer;
    writer.Write<uint16_t>(0);
    std::visit(
        [&writer](const auto& alternative) {
            writer.Write(alternative.TYPE);
            auto copy = alternative;
            cWriteFields write(writer);
            Fields(copy, write);
        },
        record);
    const size_t length = writer.GetBytes().size() - sizeof(uint16_t);
    if (length > MAX_RECORD_SIZE)
        throw cException(CStringFormat("A lobby record of %zu bytes is more than %zu", length, MAX_RECORD_SIZE));
    writer.WriteAt<uint16_t>(0, static_cast<uint16_t>(length));
    const std::span<const std::byte> bytes = writer.GetBytes();
    return {bytes.begin(), bytes.end()};
}

cRecord DecodeRecord(std::span<const std::byte> bytes, const CString& sourceName)
{
    cByteReader reader(bytes, sourceName);
    if (bytes.size() > MAX_RECORD_SIZE)
        reader.Fail(CStringFormat("a record of %zu bytes, more than %zu", bytes.size(), MAX_RECORD_SIZE));
    const auto type = reader.Read<uint8_t>();
    cRecord record = MakeRecord(type, std::make_index_sequence<std::variant_size_v<cRecord>>(), reader);
    std::visit(
        [&reader](auto& alternative) {
            cReadFields read(reader);
            Fields(alternative, read);
        },
        record);
    if (!reader.IsAtEnd())
        reader.Fail(CStringFormat("%zu bytes after the record's last field", reader.GetRemaining()));
    return record;
}

bool IsValidName(const CString& name, size_t longest)
{
    const std::string_view text = name.Str();
    if (text.empty() || text.size() > longest)
        return false;
    for (const char character : text)
        if (static_cast<unsigned char>(character) < 0x20 || character == 0x7F)
            return false;
    return true;
}
} // namespace Network::Lobby
