#include "COMMON/Network/Session/ServerFrame.h"

#include <algorithm>

using namespace Network;

void cServerFrame::Reset(cFrameNumber number, size_t expectedCount)
{
    m_Number = number;
    m_ExpectedCount = expectedCount;
    m_Data.clear();
    m_Contributions.clear();
}

void cServerFrame::Add(cClientNumber client, cBytes contribution)
{
    if (std::ranges::find(m_Contributions, client, &cContribution::m_Client) != m_Contributions.end())
        return;
    m_Contributions.push_back({client, m_Data.size(), contribution.size()});
    m_Data.insert(m_Data.end(), contribution.begin(), contribution.end());
    m_Data[m_Contributions.back().m_Offset] = std::byte{client};
}

void cServerFrame::RemoveClient(cClientNumber client)
{
    --m_ExpectedCount;
    const auto removed = std::ranges::find(m_Contributions, client, &cContribution::m_Client);
    if (removed == m_Contributions.end())
        return;

    const auto dataBegin = m_Data.begin() + static_cast<ptrdiff_t>(removed->m_Offset);
    m_Data.erase(dataBegin, dataBegin + static_cast<ptrdiff_t>(removed->m_Length));
    for (auto later = removed + 1; later != m_Contributions.end(); ++later)
        later->m_Offset -= removed->m_Length;
    m_Contributions.erase(removed);
}

void cServerFrame::WriteFor(cClientNumber receiver, cByteWriter& writer) const
{
    for (const cContribution& part : m_Contributions)
    {
        if (part.m_Client != receiver)
            writer.WriteBytes(GetBytes(part));
    }
}

size_t cServerFrame::GetLargestRelaySize() const
{
    if (m_Contributions.empty())
        return 0;
    return m_Data.size() - std::ranges::min_element(m_Contributions, {}, &cContribution::m_Length)->m_Length;
}

cClientNumber cServerFrame::GetLargestContributor() const
{
    return std::ranges::max_element(m_Contributions, {}, &cContribution::m_Length)->m_Client;
}
