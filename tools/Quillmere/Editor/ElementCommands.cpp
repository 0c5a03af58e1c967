#include "tools/Quillmere/Editor/ElementCommands.h"

#include "tools/Quillmere/Files/Definitions.h"
#include "tools/Quillmere/Xml/Vocabulary.h"

#include <algorithm>

namespace
{
bool HasLifetime(cXmlElement element)
{
    constexpr std::string_view TAGS[] = {"command", "select", "runscript", "callscript", "switch"};
    return std::ranges::any_of(TAGS, [&](std::string_view tag) { return element.TagIs(tag); });
}
} // namespace

std::optional<CString> FindFaultInName(const CString& name)
{
    if (name.FindOneOf(" <>&") >= 0)
        return "Unfortunately, < or > or & or space are not supported in the name!";
    if (!name.IsEmpty() && !IsXmlName(name))
        return "A name begins with a letter or _, and holds only letters, digits, _, - and full stops.";
    return std::nullopt;
}

std::optional<cNewElement> cElementCommands::AskNewElement()
{
    if (!m_Tree.GetSelected())
        return std::nullopt;
    const std::optional<cNewElement> answer = m_View.AskNewElement(GetNewItemNames(m_Workspace.GetDefinitionsRoot()));
    return answer && !answer->m_Type.IsEmpty() ? answer : std::nullopt;
}

void cElementCommands::OnCreateNode()
{
    const std::optional<cNewElement> answer = AskNewElement();
    if (!answer)
        return;
    cTreeItem& parent = *m_Tree.GetSelected();
    parent.Append(parent.m_Element.AppendChild(answer->m_Type, answer->m_Description),
                  answer->m_Type + "(" + answer->m_Description + ")");
    parent.m_IsExpanded = true;
}

void cElementCommands::OnDeleteNode()
{
    cTreeItem* item = m_Tree.GetSelected();
    if (!item)
        return;
    if (!item->GetParent())
        return m_View.Tell("Root element must not be deleted!!!");

    m_Workspace.Select(m_Tree, *item->GetParent());
    m_View.ShowWorkspace();
    if (m_View.Confirm("Tenyleg torolni szeretne? " + item->m_Label))
        m_Tree.Delete(*item);
}

void cElementCommands::CopyNodeToEnd()
{
    if (const cTreeItem* item = m_Tree.GetSelected(); item && item->GetParent())
        CopyElement(*item, *item->GetParent());
    m_Tree.RefreshBoldMarks();
}

void cElementCommands::EditText()
{
    cTreeItem* item = m_Tree.GetSelected();
    if (!item)
        return;
    const cXmlElement element = item->m_Element;
    if (const std::optional<CString> text = m_View.AskDescription(element.GetTag(), element.GetElementText()))
    {
        element.SetElementText(*text);
        item->m_Label = MakeLabel(element.GetTag(), *text);
    }
}

void cElementCommands::MoveElement(bool down)
{
    cTreeItem* item = m_Tree.GetSelected();
    if (!item || !item->GetParent())
        return;

    m_Tree.SaveTreeState();
    const cXmlElement element = item->m_Element;
    const cXmlElement before = down ? element.GetNextSibling().GetNextSibling() : element.GetPreviousSibling();
    if (!down && !before)
        return;
    element.MoveTo(element.GetParent(), before);
    m_Tree.Rebuild(*item->GetParent());
}

std::optional<bool> cElementCommands::Toggle(const cTreeItem& item, std::string_view attribute)
{
    const CString value = item.m_Element.GetAttribute(attribute);
    if (!value.IsEmpty() && value != "0" && value != "1")
        return std::nullopt;
    const bool isOn = value != "1";
    item.m_Element.SetAttribute(attribute, isOn ? "1" : "0");
    m_Workspace.Inspect(m_Tree);
    return isOn;
}

void cElementCommands::ToggleLifetime()
{
    cTreeItem* item = m_Tree.GetSelected();
    if (!item || !HasLifetime(item->m_Element))
        return;
    if (const std::optional<bool> runsOnce = Toggle(*item, LIFETIME_ATTRIBUTE))
        item->m_IsBold = !*runsOnce;
}

void cElementCommands::ToggleRem()
{
    cTreeItem* item = m_Tree.GetSelected();
    if (!item || item->m_Element.TagIs("parameter") || item->m_Element.TagIs("parameters"))
        return;
    if (const std::optional<bool> isRemark = Toggle(*item, REM_ATTRIBUTE))
    {
        item->m_IsBold = *isRemark;
        item->m_IsExpanded &= *isRemark;
    }
}

void cElementCommands::Drop(cTreeItem& dragged, cTreeItem* target, eDrop drop)
{
    if (target && target->IsInSubtree(dragged))
        return m_View.Tell("Hey, Dude! Do ya wanna Drag and Drop in an endless loop?\nIs your mouse stuck?");
    if (target && target != &dragged && dragged.m_Element)
        PlaceInto(dragged, *target, drop);
    m_Tree.RefreshBoldMarks();
}

void cElementCommands::PlaceInto(cTreeItem& dragged, cTreeItem& target, eDrop drop)
{
    if (drop == eDrop::Move && dragged.IsInSubtree(*m_Tree.GetRoot()))
    {
        dragged.m_Element.MoveTo(target.m_Element);
        target.Append(dragged.Detach());
    }
    else
        CopyElement(dragged, target);
    target.m_IsExpanded = true;
    m_Workspace.Select(m_Tree, target);
}

void cElementCommands::EditParameter(const cListRow& row)
{
    if (!m_Tree.GetSelected())
        return;
    if (const std::optional<CString> value = m_View.AskValue(row.m_Name, row.m_Value))
        row.m_Element.SetAttribute(VALUE_ATTRIBUTE, *value);
}

void cElementCommands::EditAttribute(const cListRow& row)
{
    cTreeItem* item = m_Tree.GetSelected();
    const std::optional<CString> value = item ? m_View.AskValue(row.m_Name, row.m_Value) : std::nullopt;
    if (!value)
        return;
    row.m_Element.SetAttribute(row.m_Name, *value);
    if (row.m_Name == LIFETIME_ATTRIBUTE && row.m_Element == item->m_Element)
        item->m_IsBold = *value != "1";
}

void cElementCommands::DeleteAttribute(const cListRow& row)
{
    if (m_View.Confirm("Do you really want to delete it? " + row.m_Name))
        row.m_Element.RemoveAttribute(row.m_Name);
}

void cElementCommands::AddAttribute()
{
    if (const std::optional<cNewElement> answer = AskNewElement())
    {
        m_Tree.GetSelected()->m_Element.SetAttribute(answer->m_Type, answer->m_Description);
        m_Workspace.Inspect(m_Tree);
    }
}
