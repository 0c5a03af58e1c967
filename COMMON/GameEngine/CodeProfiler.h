#pragma once

#include "COMMON/Datatypes/IndexedArray.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/GameEngine/CodeProfilerBlock.h"
#include "COMMON/System/Root.h"

/// Keeps figures by frame for named blocks of code, which cCodeProfilerScope times. It is independent of cProfiler.
/// Whoever uses it ends its frames, by hand or from a timer server. Names are compared with their case.
class cCodeProfiler : public cRoot, public tSingleton<cCodeProfiler>
{
public:
    cCodeProfiler();

    /// Returns the block's index.
    int AddBlock(std::unique_ptr<cCodeProfilerBlock> block);

    /// A new name makes a block under the root.
    cCodeProfilerBlock& GetBlock(std::string_view name);
    cCodeProfilerBlock& GetBlockByIndex(int index) { return *m_Blocks[index]; }
    cCodeProfilerBlock& GetRoot() { return GetBlockByIndex(0); }

    /// Throws cItemNotFoundException if there is no such block.
    int FindBlockIndex(std::string_view name) const;

    /// That of the innermost open scope, or else the root.
    cCodeProfilerBlock& GetCurrentBlock() { return m_OpenBlocks.empty() ? GetRoot() : *m_OpenBlocks.back(); }

    void EndFrame();

    /// EndFrame as a timer callback.
    uint32_t OnFrame(int channel);

    void KeepAverages();
    void ResetMaxima();
    void ResetTotals();

private:
    friend class cCodeProfilerScope;

    tNamedIndex<std::unique_ptr<cCodeProfilerBlock>> m_Blocks;
    std::vector<cCodeProfilerBlock*> m_OpenBlocks;
};

/// Times a block until the scope ends. A nested scope's time counts in both blocks.
class cCodeProfilerScope
{
public:
    explicit cCodeProfilerScope(int blockIndex);
    ~cCodeProfilerScope();

    cCodeProfilerScope(const cCodeProfilerScope&) = delete;
    cCodeProfilerScope& operator=(const cCodeProfilerScope&) = delete;

private:
    std::chrono::nanoseconds m_Start;
    cCodeProfilerBlock& m_Block;
};
