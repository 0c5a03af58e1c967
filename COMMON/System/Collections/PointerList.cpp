#include "COMMON/System/Collections/PointerList.h"

#include "COMMON/System/Collections/NodeBlock.h"
#include "COMMON/System/Collections/Require.h"

#include <limits>
#include <new>
#include <utility>

CPointerList::CPointerList(int blockSize) : m_nBlockSize(blockSize)
{
    Require(blockSize > 0, "nBlockSize > 0");
}

void*& CPointerList::GetNext(ListPosition& position)
{
    return std::exchange(position, position->m_Next)->m_Element;
}

void*& CPointerList::GetPrev(ListPosition& position)
{
    return std::exchange(position, position->m_Previous)->m_Element;
}

void CPointerList::AddHead(const CPointerList* list)
{
    Require(list != nullptr, "pNewList != 0");
    ListPosition position = list->GetTailPosition();
    for (int left = list->GetCount(); left > 0; --left)
        AddHead(GetPrev(position));
}

void CPointerList::AddTail(const CPointerList* list)
{
    Require(list != nullptr, "pNewList != 0");
    ListPosition position = list->GetHeadPosition();
    for (int left = list->GetCount(); left > 0; --left)
        AddTail(GetNext(position));
}

ListPosition CPointerList::InsertBefore(ListPosition position, void* element)
{
    if (!position)
        return AddHead(element);
    Require(position->m_Previous || position == m_pNodeHead, "pOldNode == m_pNodeHead");
    return Link(position->m_Previous, position, element);
}

ListPosition CPointerList::InsertAfter(ListPosition position, void* element)
{
    if (!position)
        return AddTail(element);
    Require(position->m_Next || position == m_pNodeTail, "pOldNode == m_pNodeTail");
    return Link(position, position->m_Next, element);
}

void* CPointerList::RemoveHead()
{
    Require(m_pNodeHead != nullptr, "m_pNodeHead != 0");
    void* element = m_pNodeHead->m_Element;
    RemoveAt(m_pNodeHead);
    return element;
}

void* CPointerList::RemoveTail()
{
    Require(m_pNodeTail != nullptr, "m_pNodeTail != 0");
    void* element = m_pNodeTail->m_Element;
    RemoveAt(m_pNodeTail);
    return element;
}

void CPointerList::RemoveAt(ListPosition position)
{
    Require(m_nCount > 0, "m_nCount >= 0");
    (position->m_Previous ? position->m_Previous->m_Next : m_pNodeHead) = position->m_Next;
    (position->m_Next ? position->m_Next->m_Previous : m_pNodeTail) = position->m_Previous;
    position->m_Next = std::exchange(m_pNodeFree, position);
    if (--m_nCount == 0)
        RemoveAll();
}

void CPointerList::RemoveAll()
{
    m_nCount = 0;
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    if (m_pBlocks)
        std::exchange(m_pBlocks, nullptr)->FreeChain();
}

ListPosition CPointerList::FindIndex(int index) const
{
    Require(index >= 0, "nIndex >= 0");
    CListNode* node = m_pNodeHead;
    for (; node && index > 0; --index)
        node = node->m_Next;
    return node;
}

ListPosition CPointerList::Find(const void* element, ListPosition startAfter) const
{
    CListNode* node = startAfter ? startAfter->m_Next : m_pNodeHead;
    while (node && node->m_Element != element)
        node = node->m_Next;
    return node;
}

CListNode* CPointerList::Link(CListNode* previous, CListNode* next, void* element)
{
    Require(m_nCount < std::numeric_limits<int>::max(), "m_nCount > 0");
    if (!m_pNodeFree)
        AddFreeNodes();

    CListNode* node = std::exchange(m_pNodeFree, m_pNodeFree->m_Next);
    *node = {next, previous, element};
    (previous ? previous->m_Next : m_pNodeHead) = node;
    (next ? next->m_Previous : m_pNodeTail) = node;
    ++m_nCount;
    return node;
}

void CPointerList::AddFreeNodes()
{
    auto* nodes = static_cast<CListNode*>(CNodeBlock::Create(m_pBlocks, m_nBlockSize, sizeof(CListNode))->Data());
    for (int i = m_nBlockSize - 1; i >= 0; --i)
        m_pNodeFree = new (nodes + i) CListNode{m_pNodeFree};
}
