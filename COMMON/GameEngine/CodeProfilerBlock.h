#pragma once

#include "COMMON/Nomfc/CString.h"

#include <chrono>
#include <vector>

/// A named stretch of code, with its figures by frame. Blocks form a tree, which cCodeProfiler owns.
struct cCodeProfilerBlock
{
    using cDuration = std::chrono::nanoseconds;

    cCodeProfilerBlock(CString name, cCodeProfilerBlock* parent);

    cCodeProfilerBlock(const cCodeProfilerBlock&) = delete;
    cCodeProfilerBlock& operator=(const cCodeProfilerBlock&) = delete;

    void AddChild(cCodeProfilerBlock& child) { m_Children.push_back(&child); }
    const std::vector<cCodeProfilerBlock*>& GetChildren() const { return m_Children; }

    /// Folds the frame's time into the other figures.
    void EndFrame();

    CString m_Name;
    cCodeProfilerBlock* m_Parent;
    int m_ID = 0;            ///< Its index in the profiler.
    bool m_Active = false;   ///< A scope on it is open.
    cDuration m_FrameTime{}; ///< Of the scopes that closed in this frame.
    cDuration m_Average{};   ///< Each frame weighs as much as all before it.
    cDuration m_KeptAverage{};
    cDuration m_Maximum{};
    cDuration m_Total{};
    int64_t m_Frames = 0;
    int64_t m_Calls = 0;

private:
    std::vector<cCodeProfilerBlock*> m_Children;
};
