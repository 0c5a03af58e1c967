#include "game/GUI/EffectEditor/EENode.h"

#include <algorithm>

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEENode::Select(int row)
{
    cEENode* child = GetChild(row);
    child->m_Parent = this;
    return child;
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEENode::Leave()
{
    Hide();
    return std::exchange(m_Parent, nullptr);
}

void cEffectEditorScreen::cEENode::SortChildren()
{
    for (const tRef<cEENode>& child : m_Children)
        child->SortChildren();
    std::ranges::stable_sort(m_Children, [](const tRef<cEENode>& a, const tRef<cEENode>& b) {
        return a->GetName().Str() < b->GetName().Str();
    });
}

void cEffectEditorScreen::cEENode::RemoveChild(const cEENode* child)
{
    const auto found = std::ranges::find_if(m_Children, [&](const tRef<cEENode>& held) { return held == child; });
    if (found != m_Children.end())
        m_Children.erase(found);
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEENode::FindChild(const CString& name) const
{
    for (const tRef<cEENode>& child : m_Children)
        if (child->GetName() == name)
            return child.Get();
    return nullptr;
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEEBack::Show()
{
    if (!m_Parent)
        return nullptr;
    cEENode* above = m_Parent->Leave();
    return above ? above->Show() : nullptr;
}
