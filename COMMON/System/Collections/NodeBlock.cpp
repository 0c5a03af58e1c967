#include "COMMON/System/Collections/NodeBlock.h"

#include "COMMON/System/Collections/Require.h"
#include "COMMON/System/LeakDetector.h"

#include <new>
#include <utility>

CNodeBlock* CNodeBlock::Create(CNodeBlock*& head, unsigned elementCount, unsigned elementSize)
{
    Require(elementCount > 0 && elementSize > 0, "nMax > 0 && cbElement > 0");
    void* memory = LeakDetectorAlloc(sizeof(CNodeBlock) + size_t{elementCount} * elementSize, __FILE__, __LINE__);
    head = new (memory) CNodeBlock(head);
    return head;
}

void CNodeBlock::FreeChain()
{
    for (CNodeBlock* block = this; block;)
        LeakDetectorFree(std::exchange(block, block->m_Next));
}
