#include "COMMON/System/ProfileGroup.h"

#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>

void cProfileGroup::AddSample(cProfileSample& live, cProfileSample& snapshot)
{
    if (m_LiveSamples.empty())
        m_RateMode = live.m_RateMode;

    const auto nameOf = [](const cProfileSample* sample) { return std::string_view(sample->m_Name); };
    const auto position = std::ranges::lower_bound(m_LiveSamples, nameOf(&live), {}, nameOf) - m_LiveSamples.begin();
    m_LiveSamples.insert(m_LiveSamples.begin() + position, &live);
    m_SnapshotSamples.insert(m_SnapshotSamples.begin() + position, &snapshot);
}

cProfileSample* cProfileGroup::FindSample(std::string_view name) const
{
    for (cProfileSample* sample : m_LiveSamples)
    {
        if (StringEqualsNoCase(sample->m_Name, name))
            return sample;
    }
    return nullptr;
}

void cProfileGroup::UpdateSums()
{
    m_FirstSum = m_SecondSum = 0;
    for (const cProfileSample* sample : m_SnapshotSamples)
    {
        m_FirstSum += static_cast<float>(sample->GetFirstValue());
        m_SecondSum += static_cast<float>(sample->GetSecondValue());
    }
}

CString cProfileGroup::GetValueText() const
{
    return m_RateMode ? CStringFormat("%.2f%% *%.0f", m_FirstSum, m_SecondSum) : CStringFormat("%.1f", m_FirstSum);
}
