#include "tools/Quillmere/Tree/TreeSearch.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "tools/Quillmere/Xml/Vocabulary.h"

namespace
{
cTreeItem* StepBack(const cTreeItem& item)
{
    cTreeItem* previous = item.GetPreviousSibling();
    return previous ? previous : item.GetParent();
}
} // namespace

CString cTreeSearch::Start(const CString& text)
{
    m_Current = m_Tree.GetRoot();
    return Continue(text, eDirection::Forward);
}

CString cTreeSearch::Continue(const CString& text, eDirection direction)
{
    m_FindText = StringToLower(text);
    m_Direction = direction;
    m_HasPassedCurrent = m_Current == m_Tree.GetRoot();
    return SearchFrom(*m_Tree.GetRoot()) ? m_Status : "Not found!";
}

bool cTreeSearch::SearchFrom(cTreeItem& item)
{
    cTreeItem* candidate = WalksBack() ? StepBack(item) : item.GetFirstChild();
    while (candidate)
    {
        if (m_HasPassedCurrent && IsHit(*candidate))
            return true;
        m_HasPassedCurrent |= candidate == m_Current;

        if (WalksBack())
            candidate = StepBack(*candidate);
        else if (SearchFrom(*candidate))
            return true;
        else if (WalksBack())
            return false; // The walk below has already gone all the way up to the root.
        else
            candidate = candidate->GetNextSibling();
    }
    return false;
}

bool cTreeSearch::IsHit(cTreeItem& item)
{
    const CString text = StringToLower(item.m_Element.GetElementText());
    const CString value = StringToLower(item.m_Element.GetAttribute(VALUE_ATTRIBUTE));
    if (StringToLower(item.m_Element.GetTag()).Contains(m_FindText) || text.Contains(m_FindText))
        m_Status = text;
    else if (value.Contains(m_FindText))
        m_Status = value;
    else
        return false;

    m_Current = &item;
    m_Tree.Select(item);
    return true;
}
