#pragma once

#include "COMMON/Network/Session/SessionPacket.h"

/// A frame that the server is putting together from its clients' contributions. The contributions lie one after
/// another in one block, so that a record used again for a later frame allocates nothing.
class cServerFrame
{
public:
    cServerFrame(Network::cFrameNumber number, size_t expectedCount) { Reset(number, expectedCount); }

    /// Makes the record that of another frame, with nothing in it yet.
    void Reset(Network::cFrameNumber number, size_t expectedCount);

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
        Network::cClientNumber m_Client;
        size_t m_Offset; ///< In m_Data.
        size_t m_Length;
    };

    Network::cBytes GetBytes(const cContribution& part) const
    {
        return Network::cBytes(m_Data).subspan(part.m_Offset, part.m_Length);
    }

    Network::cFrameNumber m_Number = 0;
    size_t m_ExpectedCount = 0;
    std::vector<std::byte> m_Data;
    std::vector<cContribution> m_Contributions;
};
