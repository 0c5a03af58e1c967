#pragma once

#include "COMMON/System/ProfileSample.h"

#include <vector>

/// The samples that share a group name, sorted by their own names. The profiler owns them.
struct cProfileGroup
{
    explicit cProfileGroup(CString name) : m_Name(std::move(name)) {}

    void AddSample(cProfileSample& live, cProfileSample& snapshot);

    /// The live sample of that name, in any case, or null.
    cProfileSample* FindSample(std::string_view name) const;

    void UpdateSums();
    CString GetValueText() const;

    CString m_Name;
    bool m_RateMode = true; ///< That of the first sample added.
    float m_FirstSum = 0;   ///< Of the snapshots' figures, as the report shows them.
    float m_SecondSum = 0;
    std::vector<cProfileSample*> m_LiveSamples;
    std::vector<cProfileSample*> m_SnapshotSamples; ///< In the same order.
};
