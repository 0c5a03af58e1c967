#pragma once

class CNodeBlock;

struct CListNode
{
    CListNode* m_Next;
    CListNode* m_Previous;
    void* m_Element;
};

/// One element of a list, until that is removed. Null is no position.
using ListPosition = CListNode*;

/// A doubly linked list of untyped pointers. Its nodes are carved from tracked blocks, which it gives
/// back when it becomes empty. Misuse fails as Require describes.
class CPointerList
{
public:
    /// The number of nodes in a block.
    explicit CPointerList(int blockSize = 10);
    ~CPointerList() { RemoveAll(); }

    CPointerList(const CPointerList&) = delete;
    CPointerList& operator=(const CPointerList&) = delete;

    int GetCount() const { return m_nCount; }

    ListPosition GetHeadPosition() const { return m_pNodeHead; }
    ListPosition GetTailPosition() const { return m_pNodeTail; }

    /// The element at a position, which then moves on, and is null beyond the end.
    static void*& GetNext(ListPosition& position);
    static void*& GetPrev(ListPosition& position);

    ListPosition AddHead(void* element) { return Link(nullptr, m_pNodeHead, element); }
    ListPosition AddTail(void* element) { return Link(m_pNodeTail, nullptr, element); }

    /// Add all elements of a list, which may be this one, in their order.
    void AddHead(const CPointerList* list);
    void AddTail(const CPointerList* list);

    /// A pointer to a list that is not constant would otherwise be taken for an element.
    void AddHead(CPointerList* list) { AddHead(static_cast<const CPointerList*>(list)); }
    void AddTail(CPointerList* list) { AddTail(static_cast<const CPointerList*>(list)); }

    /// With no position these are AddHead and AddTail.
    ListPosition InsertBefore(ListPosition position, void* element);
    ListPosition InsertAfter(ListPosition position, void* element);

    void* RemoveHead();
    void* RemoveTail();
    void RemoveAt(ListPosition position);
    void RemoveAll();

    /// Null beyond the end.
    ListPosition FindIndex(int index) const;

    /// The first such element, behind `startAfter` if that is given; null if there is none.
    ListPosition Find(const void* element, ListPosition startAfter = nullptr) const;

private:
    CListNode* Link(CListNode* previous, CListNode* next, void* element);
    void AddFreeNodes();

    CListNode* m_pNodeHead = nullptr;
    CListNode* m_pNodeTail = nullptr;
    int m_nCount = 0;
    CListNode* m_pNodeFree = nullptr;
    CNodeBlock* m_pBlocks = nullptr;
    int m_nBlockSize;
};
