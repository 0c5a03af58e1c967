#pragma once

#include "tools/Quillmere/Tree/ItemTree.h"

/// Finds and selects items whose tag, text or "Value" holds a text, in any case. The tree must not change meanwhile.
class cTreeSearch
{
public:
    enum class eDirection
    {
        Forward,
        Backward ///< Through earlier siblings and up to the parents, without entering any children.
    };

    explicit cTreeSearch(cItemTree& tree) : m_Tree(tree), m_Current(tree.GetRoot()) {}

    /// Searches from the top. Both return the text for the status line: what matched, in lower case, or "Not found!".
    CString Start(const CString& text);

    /// Goes on from the last hit.
    CString Continue(const CString& text, eDirection direction);

private:
    bool SearchFrom(cTreeItem& item);
    bool IsHit(cTreeItem& item);
    bool WalksBack() const { return m_HasPassedCurrent && m_Direction == eDirection::Backward; }

    cItemTree& m_Tree;
    cTreeItem* m_Current; ///< Where the last search stopped.
    bool m_HasPassedCurrent = false;
    eDirection m_Direction = eDirection::Forward;
    CString m_FindText;
    CString m_Status;
};
