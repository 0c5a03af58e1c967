#pragma once

#include "COMMON/Network/Lobby/LobbyRecords.h"
#include "COMMON/Network/Transport/RecordParser.h"
#include "COMMON/Platform/Os/Sockets/Socket.h"

#include <functional>
#include <memory>
#include <vector>

namespace Network::Lobby
{
/// One end of a lobby connection: a stream socket that never blocks, the records that arrive on it, and the bytes
/// that wait to leave. Both the service and its clients use it.
class cLobbyConnection
{
public:
    cLobbyConnection(std::shared_ptr<cSocket> socket, CString peerName);

    /// Hands every whole record that has arrived to the function. A record that cannot be read, or one longer than
    /// a record may be, closes the connection: the stream is then of no more use. So does the peer's closing.
    void Receive(const std::function<void(const cRecord&)>& onRecord);

    void Send(const cRecord& record);

    /// Sends what waits, as far as the socket takes it.
    void Flush();

    /// Nothing more is sent once what waits has gone, and the peer is told so; what it sends is still read, so that
    /// a close of this end later does not reset the connection under an answer that the peer has not read yet.
    void EndSending();

    /// For a connection that is being made: whether it is up, which it is once this has said so.
    bool IsConnected();

    /// The first reason given stays, for the log.
    void Close(const char* reason = "it was closed here");
    bool IsClosed() const { return m_IsClosed; }
    const char* GetCloseReason() const { return m_CloseReason; }

    cSocketAddress GetPeer() const { return m_Peer; }

    /// For a wait on the socket.
    const std::shared_ptr<cSocket>& GetSocket() const { return m_Socket; }
    bool HasDataToSend() const { return !m_Outgoing.empty(); }

private:
    std::shared_ptr<cSocket> m_Socket;
    CString m_PeerName; ///< Named in the errors of what it sent.
    cSocketAddress m_Peer;
    cRecordParser m_Parser{sizeof(uint16_t), MAX_RECORD_SIZE};
    std::vector<std::byte> m_Outgoing;
    bool m_IsConnected = false;
    bool m_IsEnding = false; ///< Sends nothing new; tells the peer once what waits has gone.
    bool m_HasEnded = false;
    bool m_IsClosed = false;
    const char* m_CloseReason = "";
};
} // namespace Network::Lobby
