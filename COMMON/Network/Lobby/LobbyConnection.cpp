#include "COMMON/Network/Lobby/LobbyConnection.h"

#include "COMMON/Datatypes/Exception.h"

#include <array>
#include <system_error>
#include <utility>

namespace Network::Lobby
{
namespace
{
/// A peer that reads nothing while this much waits for it is given up.
constexpr size_t MAX_OUTGOING = 256 * 1024;
} // namespace

cLobbyConnection::cLobbyConnection(std::shared_ptr<cSocket> socket, CString peerName)
    : m_Socket(std::move(socket)), m_PeerName(std::move(peerName))
{
    try
    {
        m_Peer = m_Socket->GetPeerName();
    }
    catch (const std::system_error&)
    {
        // Not connected yet; IsConnected learns the peer.
    }
}

void cLobbyConnection::Receive(const std::function<void(const cRecord&)>& onRecord)
{
    if (m_IsClosed)
        return;
    try
    {
        const cSocketEvents events = m_Socket->EnumEvents();
        std::array<std::byte, MAX_RECORD_SIZE> buffer;
        for (size_t received = 0; (received = m_Socket->Recv(buffer)) > 0;)
        {
            const bool readable = m_Parser.ParseRecords(std::span(buffer.data(), received), [&](cBytes bytes) {
                if (!m_IsClosed)
                    onRecord(DecodeRecord(bytes, m_PeerName));
            });
            if (!readable)
                Close("it announced too long a record");
            if (m_IsClosed)
                return;
        }
        if (events.m_Close)
            Close("it closed");
    }
    catch (const cException&)
    {
        Close("it sent a record that cannot be read");
    }
    catch (const std::system_error&)
    {
        Close("its connection failed");
    }
}

void cLobbyConnection::Send(const cRecord& record)
{
    if (m_IsClosed || m_IsEnding)
        return;
    const std::vector<std::byte> bytes = EncodeRecord(record);
    if (m_Outgoing.size() + bytes.size() > MAX_OUTGOING)
    {
        Close("it reads too little of what it is sent");
        return;
    }
    m_Outgoing.insert(m_Outgoing.end(), bytes.begin(), bytes.end());
}

void cLobbyConnection::Flush()
{
    if (m_IsClosed || !IsConnected())
        return;
    if (!m_Outgoing.empty())
    {
        const size_t sent = m_Socket->Send(m_Outgoing);
        m_Outgoing.erase(m_Outgoing.begin(), m_Outgoing.begin() + static_cast<std::ptrdiff_t>(sent));
    }
    if (m_IsEnding && m_Outgoing.empty() && !std::exchange(m_HasEnded, true))
    {
        try
        {
            m_Socket->EndSending();
        }
        catch (const std::system_error&)
        {
            Close("its connection failed");
        }
    }
}

void cLobbyConnection::EndSending()
{
    m_IsEnding = true;
    Flush();
}

bool cLobbyConnection::IsConnected()
{
    if (m_IsConnected || m_IsClosed)
        return m_IsConnected;
    try
    {
        const cSocketEvents events = m_Socket->EnumEvents();
        if (events.m_Connect || events.m_Write)
        {
            m_IsConnected = true;
            m_Peer = m_Socket->GetPeerName();
        }
        else if (events.m_Close)
            Close("it closed");
    }
    catch (const std::system_error&)
    {
        Close("its connection failed");
    }
    return m_IsConnected;
}

void cLobbyConnection::Close(const char* reason)
{
    if (std::exchange(m_IsClosed, true))
        return;
    m_CloseReason = reason;
    try
    {
        m_Socket->Close();
    }
    catch (const std::system_error&)
    {
        // Gone already.
    }
}
} // namespace Network::Lobby
