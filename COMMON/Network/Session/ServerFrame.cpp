#include "COMMON/Network/Session/ServerFrame.h"

#include <algorithm>

using namespace Network;

void cServerFrame::Add(cClientNumber client, cBytes contribution)
{
    if (std::ranges::find(m_Contributions, client, &cContribution::m_Client) != m_Contributions.end())
        return;
    m_Contributions.push_back({client, {contribution.begin(), contribution.end()}});
    m_Contributions.back().m_Bytes.front() = std::byte{client};
}

void cServerFrame::RemoveClient(cClientNumber client)
{
    std::erase_if(m_Contributions, [client](const cContribution& part) { return part.m_Client == client; });
    --m_ExpectedCount;
}

void cServerFrame::WriteFor(cClientNumber receiver, cByteWriter& writer) const
{
    for (const cContribution& part : m_Contributions)
    {
        if (part.m_Client != receiver)
            writer.WriteBytes(part.m_Bytes);
    }
}

size_t cServerFrame::GetLargestRelaySize() const
{
    if (m_Contributions.empty())
        return 0;
    size_t total = 0;
    for (const cContribution& part : m_Contributions)
        total += part.GetSize();
    return total - std::ranges::min_element(m_Contributions, {}, &cContribution::GetSize)->GetSize();
}

cClientNumber cServerFrame::GetLargestContributor() const
{
    return std::ranges::max_element(m_Contributions, {}, &cContribution::GetSize)->m_Client;
}
