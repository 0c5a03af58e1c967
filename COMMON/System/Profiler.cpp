#include "COMMON/System/Profiler.h"

#include "COMMON/Datatypes/StringHelper.h"

namespace
{
template <typename Record> Record* FindByName(std::deque<Record>& records, std::string_view name)
{
    for (Record& record : records)
    {
        if (StringEqualsNoCase(record.m_Name, name))
            return &record;
    }
    return nullptr;
}
} // namespace

cProfiler& cProfiler::Get()
{
    static cProfiler& profiler = *new cProfiler;
    return profiler;
}

int cProfiler::RegisterSample(std::string_view name, std::string_view group, bool rateMode)
{
    int index = 0;
    for (const cProfileSample& sample : m_LiveSamples)
    {
        if (StringEqualsNoCase(sample.m_Name, name) && StringEqualsNoCase(sample.m_Group, group))
            return index;
        ++index;
    }

    cProfileSample& live = m_LiveSamples.emplace_back(CString(name), CString(group), rateMode);
    cProfileSample& snapshot = m_SnapshotSamples.emplace_back(live);
    cProfileGroup* known = FindGroup(group);
    (known ? *known : m_Groups.emplace_back(CString(group))).AddSample(live, snapshot);
    return index;
}

cProfileSample* cProfiler::FindSample(std::string_view name)
{
    return FindByName(m_LiveSamples, name);
}

cProfileGroup* cProfiler::FindGroup(std::string_view name)
{
    return FindByName(m_Groups, name);
}

void cProfiler::CopyToSnapshot()
{
    for (size_t i = 0; i < m_LiveSamples.size(); ++i)
    {
        cProfileSample& snapshot = m_SnapshotSamples[i] = m_LiveSamples[i];
        snapshot.End();
        snapshot.m_WindowEnd = cProfileSample::ReadCounter();
    }
    for (cProfileGroup& group : m_Groups)
        group.UpdateSums();
}
