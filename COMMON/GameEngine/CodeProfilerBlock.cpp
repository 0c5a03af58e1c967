#include "COMMON/GameEngine/CodeProfilerBlock.h"

#include <algorithm>

cCodeProfilerBlock::cCodeProfilerBlock(CString name, cCodeProfilerBlock* parent)
    : m_Name(std::move(name)), m_Parent(parent)
{
    if (parent)
        parent->AddChild(*this);
}

void cCodeProfilerBlock::EndFrame()
{
    ++m_Frames;
    m_Average = (m_Average + m_FrameTime) / 2;
    m_Maximum = std::max(m_Maximum, m_FrameTime);
    m_Total += m_FrameTime;
    m_FrameTime = {};
}
