#pragma once

#include "COMMON/Network/Session/MemberIdentity.h"
#include "COMMON/Network/Transfer/MultiTransfer_Server.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"

#include <set>

/// The host's end of the level transfer: gives one block to every client that connects, and counts their answers.
/// An answer is the record "1" and the key with which its member joined the session: it counts once for each member,
/// and only from the member's machine. Any other answer is refused and its connection closed, so that no other
/// program on a member's machine can make the host start before the member has the level. Its connections, refusals
/// and answers are lines of ServerLog.
class cTransferSender
{
public:
    /// The record that a receiver sends once it has the block.
    static std::vector<std::byte> MakeAnswer(uint32_t sessionKey);

    /// The members are those of cMPApi::GetMembers; no other host gets the block. A port that cannot be opened is
    /// logged at once, and leaves a sender that never has a client.
    cTransferSender(uint16_t port, Network::cBytes block, std::vector<Network::cMemberIdentity> members,
                    Network::cSocketSystem& sockets = Network::cRealSocketSystem::Get());

    /// Serves new clients, and takes leave of those that have answered. Call it on every update.
    void Step();

    /// How many members have answered.
    int GetAckCount() const { return static_cast<int>(m_Answered.size()); }
    uint16_t GetPort() const { return m_Server.GetPort(); }

    /// Why it cannot listen on its port (DescribeSocketError); empty while it listens.
    const CString& GetStartFailure() const { return m_Server.GetStartFailure(); }

private:
    void CollectAcknowledgements();
    bool TakeAnswer(const cTransferConnection& connection, Network::cBytes answer);
    void ServeNewClients();

    const cSharedRecord m_Block; ///< One copy, however many connections it goes out on.
    const std::vector<Network::cMemberIdentity> m_Members;
    cMultiTransfer_Server m_Server;
    cInterfaceTransfer::cConnections m_Unacknowledged; ///< Those that were sent the block.
    std::set<Network::cClientNumber> m_Answered;
};
