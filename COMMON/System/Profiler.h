#pragma once

#include "COMMON/System/ProfileGroup.h"

#include <deque>

/// Holds the samples that time named stretches of code; ProfileScope.h has the means to time one.
/// Samples and groups are only ever added, and keep their addresses. For the main thread only.
class cProfiler
{
public:
    /// The program's profiler. It is never reset or destroyed, because call sites keep their samples.
    static cProfiler& Get();

    /// The switch that most call sites obey. Off at start.
    static bool IsEnabled() { return m_Enabled; }
    static void SetEnabled(bool enabled) { m_Enabled = enabled; }

    /// The index of the sample, which is made on first use. Case does not count in either name.
    int RegisterSample(std::string_view name, std::string_view group, bool rateMode = true);

    cProfileSample& GetSample(int index) { return m_LiveSamples[index]; }

    /// The first live sample of that name in any group, or null.
    cProfileSample* FindSample(std::string_view name);
    cProfileGroup* FindGroup(std::string_view name);

    std::deque<cProfileSample>& GetLiveSamples() { return m_LiveSamples; }

    /// One for each live sample, at the same index. The report reads only these.
    std::deque<cProfileSample>& GetSnapshotSamples() { return m_SnapshotSamples; }

    /// Renews the snapshots and the groups' sums. A running sample counts up to now, and goes on running.
    void CopyToSnapshot();

    /// In order of creation.
    std::deque<cProfileGroup>& GetGroups() { return m_Groups; }

private:
    static inline bool m_Enabled = false;

    std::deque<cProfileSample> m_LiveSamples;
    std::deque<cProfileSample> m_SnapshotSamples;
    std::deque<cProfileGroup> m_Groups;
};
