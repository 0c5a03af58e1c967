#include "tools/Quillmere/Tree/ItemTree.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "tools/Quillmere/Xml/Vocabulary.h"

#include <algorithm>
#include <set>

namespace
{
/// In tree order, without the parent itself.
void ForEachBelow(const cTreeItem& parent, const auto& visit)
{
    for (const auto& child : parent.GetChildren())
    {
        visit(*child);
        ForEachBelow(*child, visit);
    }
}

CString KeyCaption(cXmlElement section)
{
    CString key;
    CString time;
    CString value;
    for (const cXmlElement item : section.GetChildren())
    {
        if (!item.TagIs("item"))
            continue;
        if (item.TextIs("time"))
            time = item.GetAttribute(VALUE_ATTRIBUTE);
        else
        {
            key = StringToLower(item.GetElementText());
            value = item.GetAttribute(VALUE_ATTRIBUTE);
        }
    }
    return "Key - " + key + " = " + time + ":  " + value;
}

CString ItemCaption(cXmlElement element)
{
    return element.TagIs("section") && element.TextIs("key") ? KeyCaption(element) : element.GetElementText();
}

bool HoldsTrackData(cXmlElement element)
{
    const CString text = StringToLower(element.GetElementText());
    return text == "anim" || text == "keymax" || text == "keymin";
}

/// The first key of each track stands for the track.
void AddAnimTracks(cTreeItem& section)
{
    std::set<CString> seen;
    for (const cXmlElement key : section.m_Element.GetChildren())
    {
        const CString name = key.GetElementText();
        if (seen.insert(name).second)
            section.Append(key, MakeLabel(key.GetTag(), name));
    }
}

bool IsRemark(cXmlElement element)
{
    return element.GetAttribute(REM_ATTRIBUTE) == "1";
}

void MarkScriptItem(cTreeItem& item)
{
    const CString tag = item.m_Element.GetTag();
    const CString lifetime = item.m_Element.GetAttribute(LIFETIME_ATTRIBUTE);
    const bool repeats = (tag == "Command" || tag == "Select") && !lifetime.IsEmpty() && lifetime != "1";
    item.m_IsBold = repeats || tag == "Section" || IsRemark(item.m_Element);
    if (IsRemark(item.m_Element))
        item.m_IsExpanded = false;
    if (tag == "Section" && item.m_Element.TextIs("anim"))
        AddAnimTracks(item);
}

bool IsBoldAfterRefresh(cXmlElement element)
{
    constexpr std::string_view STATEMENTS[] = {"Command", "Commands", "Select", "RunScript", "CallScript", "Switch"};
    const CString tag = element.GetTag();
    if (std::ranges::count(STATEMENTS, tag.View()) > 0)
        return element.GetAttribute(LIFETIME_ATTRIBUTE) == "0" || IsRemark(element);
    return tag == "Section";
}
} // namespace

CString MakeLabel(const CString& tag, const CString& caption)
{
    return tag + " (" + caption + ")";
}

cTreeItem& CopyElement(const cTreeItem& source, cTreeItem& parent)
{
    cTreeItem& copy = parent.Append(parent.m_Element.AppendShallowCopy(source.m_Element), source.m_Label);
    for (const auto& child : source.GetChildren())
        CopyElement(*child, copy);
    return copy;
}

void cItemTree::Fill(cXmlElement root)
{
    m_Selected = nullptr;
    m_Root = std::make_unique<cTreeItem>(root, root.GetTag());
    BuildTree(*m_Root);
}

void cItemTree::ShowDocument()
{
    Fill(m_Root->m_Element);
    ShowRoot();
}

void cItemTree::ShowRoot()
{
    const cXmlElement root = m_Root->m_Element;
    m_Root->m_IsExpanded = true;
    if (const CString text = root.GetElementText(); !text.IsEmpty())
        m_Root->m_Label = MakeLabel(root.GetTag(), text);
}

void cItemTree::Rebuild(cTreeItem& parent)
{
    if (m_Selected && m_Selected->IsInSubtree(parent))
        m_Selected = nullptr;
    parent.DeleteChildren();
    BuildTree(parent);
}

void cItemTree::BuildTree(cTreeItem& parent)
{
    for (const cXmlElement child : parent.m_Element.GetChildren())
    {
        const CString caption = ItemCaption(child);
        if (m_Kind == eKind::Script && (caption == "KeyMax" || caption == "KeyMin"))
            continue;

        cTreeItem& item = parent.Append(child, MakeLabel(child.GetTag(), caption));
        RestoreState(item);
        if (m_Kind == eKind::Script)
            MarkScriptItem(item);
        if (!HoldsTrackData(child))
            BuildTree(item);
    }
}

void cItemTree::RestoreState(cTreeItem& item)
{
    item.m_IsExpanded = item.m_Element.GetAttribute(EXPANDED_ATTRIBUTE) == "1";
    if (item.m_Element.GetAttribute(SELECTED_ATTRIBUTE) == "1")
        Select(item);
}

void cItemTree::Select(cTreeItem& item)
{
    m_Selected = &item;
    for (cTreeItem* above = item.GetParent(); above; above = above->GetParent())
        above->m_IsExpanded = true;
}

void cItemTree::SetExpanded(cTreeItem& item, bool expanded)
{
    item.m_IsExpanded = expanded;
    if (!expanded && m_Selected && m_Selected->IsInSubtree(item))
        m_Selected = &item;
}

cTreeItem* cItemTree::Find(cXmlElement element) const
{
    if (!m_Root || m_Root->m_Element == element)
        return m_Root.get();
    cTreeItem* found = nullptr;
    ForEachBelow(*m_Root, [&](cTreeItem& item) { found = item.m_Element == element ? &item : found; });
    return found;
}

void cItemTree::Delete(cTreeItem& item)
{
    if (m_Selected && (m_Selected == &item || m_Selected->IsInSubtree(item)))
        m_Selected = item.GetParent();
    item.m_Element.Detach();
    item.Detach();
}

void cItemTree::SaveTreeState() const
{
    ForEachBelow(*m_Root, [this](const cTreeItem& item) {
        item.m_Element.SetAttribute(EXPANDED_ATTRIBUTE, item.m_IsExpanded ? "1" : "0");
        item.m_Element.SetAttribute(SELECTED_ATTRIBUTE, &item == m_Selected ? "1" : "0");
    });
}

void cItemTree::RefreshBoldMarks()
{
    if (m_Root)
        ForEachBelow(*m_Root, [](cTreeItem& item) { item.m_IsBold = IsBoldAfterRefresh(item.m_Element); });
}
