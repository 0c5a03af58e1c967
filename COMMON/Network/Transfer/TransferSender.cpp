#include "COMMON/Network/Transfer/TransferSender.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Network/NetLog.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::byte ANSWER_MARK{'1'};
constexpr size_t ANSWER_SIZE = sizeof(ANSWER_MARK) + sizeof(uint32_t);

std::vector<Network::cSocketAddress> GetAddresses(const std::vector<Network::cMemberIdentity>& members)
{
    std::vector<Network::cSocketAddress> addresses;
    for (const Network::cMemberIdentity& member : members)
        addresses.push_back(member.m_Address);
    return addresses;
}
} // namespace

using Network::GetServerNetLog;
using Network::PeerToText;

std::vector<std::byte> cTransferSender::MakeAnswer(uint32_t sessionKey)
{
    cByteWriter answer;
    answer.Write(ANSWER_MARK);
    answer.Write(sessionKey);
    return answer.TakeBytes();
}

cTransferSender::cTransferSender(uint16_t port, Network::cBytes block, std::vector<Network::cMemberIdentity> members,
                                 Network::cSocketSystem& sockets)
    : m_Block(std::make_shared<const std::vector<std::byte>>(block.begin(), block.end())),
      m_Members(std::move(members)),
      m_Server(port, GetAddresses(m_Members), sockets, ANSWER_SIZE)
{
    Network::cNetLog& log = GetServerNetLog();
    if (const CString& failure = GetStartFailure(); !failure.IsEmpty())
        log.Write("The level transfer cannot listen on port %u (TRANSFERPORT): %s", port, failure);
    else
        log.Write("The level transfer offers %zu bytes on port %u to %zu members", m_Block->size(), GetPort(),
                  m_Members.size());
}

void cTransferSender::Step()
{
    CollectAcknowledgements();
    ServeNewClients();
}

void cTransferSender::CollectAcknowledgements()
{
    std::erase_if(m_Unacknowledged, [this](const std::shared_ptr<cTransferConnection>& connection) {
        // Asked first: an answer may still arrive just before the connection closes.
        const bool wasClosed = connection->IsClosed();
        // The connection takes no longer record than an answer.
        std::array<std::byte, ANSWER_SIZE> answer{};
        const size_t size = connection->Receive(answer);
        if (size == 0)
        {
            if (wasClosed)
                GetServerNetLog().WriteRefusal("Gave up a level transfer", connection->GetPeer(),
                                               "it closed before it answered, or sent what is no answer");
            return wasClosed;
        }
        if (!TakeAnswer(*connection, std::span(answer).first(size)))
            GetServerNetLog().WriteRefusal("Refused an answer to the level", connection->GetPeer(),
                                           "it bears no member's key", size);
        connection->Close();
        return true;
    });
}

bool cTransferSender::TakeAnswer(const cTransferConnection& connection, Network::cBytes answer)
{
    if (answer.size() != ANSWER_SIZE || answer.front() != ANSWER_MARK)
        return false;
    const auto key = cByteReader(answer.subspan(sizeof(ANSWER_MARK)), "an answer").Read<uint32_t>();
    const auto member = std::ranges::find_if(m_Members, [&](const Network::cMemberIdentity& candidate) {
        return candidate.m_SessionKey == key && candidate.m_Address.m_Host == connection.GetPeer().m_Host;
    });
    if (member == m_Members.end())
        return false;
    if (m_Answered.insert(member->m_Client).second)
        GetServerNetLog().Write("Client %d at %s has the level", member->m_Client, PeerToText(connection.GetPeer()));
    return true;
}

void cTransferSender::ServeNewClients()
{
    for (const std::shared_ptr<cTransferConnection>& connection : m_Server.GetConnections())
    {
        if (connection->IsClosed() || std::ranges::find(m_Unacknowledged, connection) != m_Unacknowledged.end())
            continue;
        m_Server.Send(*connection, m_Block);
        m_Unacknowledged.push_back(connection);
        GetServerNetLog().Write("The level goes to %s", PeerToText(connection->GetPeer()));
    }
}
