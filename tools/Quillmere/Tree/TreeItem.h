#pragma once

#include "tools/Quillmere/Xml/XmlElement.h"

#include <memory>

/// One line of a tree view, and the element that it shows. Not every element has an item.
class cTreeItem
{
public:
    cTreeItem(cXmlElement element, CString label) : m_Element(element), m_Label(std::move(label)) {}

    /// These give null where there is no such item.
    cTreeItem* GetParent() const { return m_Parent; }
    cTreeItem* GetFirstChild() const { return m_Children.empty() ? nullptr : m_Children.front().get(); }
    cTreeItem* GetPreviousSibling() const;
    cTreeItem* GetNextSibling() const;

    const std::vector<std::unique_ptr<cTreeItem>>& GetChildren() const { return m_Children; }

    /// Whether this item lies anywhere below that one.
    bool IsInSubtree(const cTreeItem& ancestor) const;

    cTreeItem& Append(cXmlElement element, CString label);
    cTreeItem& Append(std::unique_ptr<cTreeItem> item);

    /// Takes the item out of its parent. Its element stays where it is.
    std::unique_ptr<cTreeItem> Detach();
    void DeleteChildren() { m_Children.clear(); }

    cXmlElement m_Element; ///< Empty for the root of the palette as it is read at start.
    CString m_Label;
    bool m_IsBold = false;
    bool m_IsExpanded = false;

private:
    cTreeItem* m_Parent = nullptr;
    size_t m_Index = 0; ///< Among its parent's children.
    std::vector<std::unique_ptr<cTreeItem>> m_Children;
};
