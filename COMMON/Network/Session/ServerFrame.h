#pragma once

#include "COMMON/Network/Session/SessionPacket.h"

/// A frame that the server is putting together from its clients' contributions.
class cServerFrame
{
public:
    cServerFrame(Network::cFrameNumber number, size_t expectedCount) : m_Number(number), m_ExpectedCount(expectedCount)
    {
    }

    Network::cFrameNumber GetNumber() const { return m_Number; }
    bool IsComplete() const { return m_Contributions.size() == m_ExpectedCount; }

    /// Stores the bytes under the sender's true number, unless the client has contributed already.
    void Add(Network::cClientNumber client, Network::cBytes contribution);

    /// Expects one client less, and forgets what that one has contributed.
    void RemoveClient(Network::cClientNumber client);

    /// Writes all contributions but the receiver's own, in the order in which they came.
    void WriteFor(Network::cClientNumber receiver, cByteWriter& writer) const;

    /// The most that WriteFor writes for any of the contributors.
    size_t GetLargestRelaySize() const;

    /// The client that sent most. There must be a contribution.
    Network::cClientNumber GetLargestContributor() const;

private:
    struct cContribution
    {
        size_t GetSize() const { return m_Bytes.size(); }

        Network::cClientNumber m_Client;
        std::vector<std::byte> m_Bytes;
    };

    Network::cFrameNumber m_Number;
    size_t m_ExpectedCount;
    std::vector<cContribution> m_Contributions;
};
