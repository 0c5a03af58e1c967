#include "COMMON/GameEngine/CodeProfiler.h"

#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/Platform/Os/Clock.h"

cCodeProfiler::cCodeProfiler()
{
    AddBlock(std::make_unique<cCodeProfilerBlock>("Root", nullptr));
}

int cCodeProfiler::AddBlock(std::unique_ptr<cCodeProfilerBlock> block)
{
    block->m_ID = m_Blocks.GetCount();
    CString name = block->m_Name;
    return m_Blocks.Add(std::move(name), std::move(block));
}

cCodeProfilerBlock& cCodeProfiler::GetBlock(std::string_view name)
{
    const int index = m_Blocks.FindIndex(name);
    return GetBlockByIndex(index >= 0 ? index : AddBlock(std::make_unique<cCodeProfilerBlock>(name, &GetRoot())));
}

int cCodeProfiler::FindBlockIndex(std::string_view name) const
{
    const int index = m_Blocks.FindIndex(name);
    if (index < 0)
        throw cItemNotFoundException(name);
    return index;
}

void cCodeProfiler::EndFrame()
{
    for (const auto& block : m_Blocks)
        block->EndFrame();
}

uint32_t cCodeProfiler::OnFrame(int)
{
    EndFrame();
    return TIMER_KEEP;
}

void cCodeProfiler::KeepAverages()
{
    for (const auto& block : m_Blocks)
        block->m_KeptAverage = block->m_Average;
}

void cCodeProfiler::ResetMaxima()
{
    for (const auto& block : m_Blocks)
        block->m_Maximum = {};
}

void cCodeProfiler::ResetTotals()
{
    for (const auto& block : m_Blocks)
    {
        block->m_Total = {};
        block->m_Frames = block->m_Calls = 0;
    }
}

cCodeProfilerScope::cCodeProfilerScope(int blockIndex)
    : m_Start(Os::Now()), m_Block(cCodeProfiler::Get().GetBlockByIndex(blockIndex))
{
    m_Block.m_Active = true;
    ++m_Block.m_Calls;
    cCodeProfiler::Get().m_OpenBlocks.push_back(&m_Block);
}

cCodeProfilerScope::~cCodeProfilerScope()
{
    m_Block.m_FrameTime += Os::Now() - m_Start;
    m_Block.m_Active = false;
    cCodeProfiler::Get().m_OpenBlocks.pop_back();
}
