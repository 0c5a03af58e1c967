#include "tools/Quillmere/Tree/TreeItem.h"

#include <utility>

cTreeItem* cTreeItem::GetPreviousSibling() const
{
    return m_Parent && m_Index > 0 ? m_Parent->m_Children[m_Index - 1].get() : nullptr;
}

cTreeItem* cTreeItem::GetNextSibling() const
{
    return m_Parent && m_Index + 1 < m_Parent->m_Children.size() ? m_Parent->m_Children[m_Index + 1].get() : nullptr;
}

bool cTreeItem::IsInSubtree(const cTreeItem& ancestor) const
{
    return m_Parent && (m_Parent == &ancestor || m_Parent->IsInSubtree(ancestor));
}

cTreeItem& cTreeItem::Append(cXmlElement element, CString label)
{
    return Append(std::make_unique<cTreeItem>(element, std::move(label)));
}

cTreeItem& cTreeItem::Append(std::unique_ptr<cTreeItem> item)
{
    item->m_Parent = this;
    item->m_Index = m_Children.size();
    return *m_Children.emplace_back(std::move(item));
}

std::unique_ptr<cTreeItem> cTreeItem::Detach()
{
    auto& siblings = std::exchange(m_Parent, nullptr)->m_Children;
    std::unique_ptr<cTreeItem> self = std::move(siblings[m_Index]);
    siblings.erase(siblings.begin() + m_Index);
    for (size_t index = m_Index; index < siblings.size(); ++index)
        siblings[index]->m_Index = index;
    return self;
}
