#include "tools/Quillmere/Editor/AttributeForm.h"

#include "tools/Quillmere/Editor/ElementCommands.h"

#include <ranges>

void cAttributeForm::Fill()
{
    const cXmlElement element = m_Workspace.GetInspectedElement();
    m_ElementName = element.GetTag();
    m_ElementText = element.GetElementText();
    m_AttributeName.Empty();
    m_AttributeValue.Empty();
    m_Rows = FillAttributeList(element);
    m_Selected = NO_ROW;
}

void cAttributeForm::OnNew()
{
    m_Selected = NO_ROW;
    m_AttributeName = "-* Parameter *-";
    m_AttributeValue = "-* Kitoltendo *-";
}

void cAttributeForm::OnSelectRow(int row)
{
    m_Selected = row;
    m_AttributeName = m_Rows.at(row).m_Name;
    m_AttributeValue = m_Rows.at(row).m_Value;
}

std::optional<CString> cAttributeForm::FindFault() const
{
    if (m_AttributeName.Contains(" "))
        return "Unfortunately, space is not supported in the name of the Parameter!";
    if (m_AttributeName.FindOneOf("<>&") >= 0)
        return "Unfortunately, < or > or & are not supported in the name of the Paramterer!";
    return FindFaultInName(m_AttributeName);
}

void cAttributeForm::StoreRow()
{
    if (m_Selected == NO_ROW)
    {
        m_Rows.insert(m_Rows.begin(), cListRow{.m_Name = m_AttributeName});
        m_Selected = 0;
    }
    m_Rows[m_Selected].m_Value = m_AttributeValue;
}

void cAttributeForm::OnSave()
{
    m_AttributeName.Trim();
    if (const std::optional<CString> fault = FindFault())
        return m_View.Tell(*fault);
    if (!m_AttributeName.IsEmpty())
        StoreRow();

    const cXmlElement element = m_Workspace.GetInspectedElement();
    if (!element)
        return;
    // Of two rows with one name, the upper one is the newer.
    for (const auto& row : std::views::reverse(m_Rows))
        element.SetAttribute(row.m_Name, row.m_Value);
    element.SetElementText(m_ElementText);
    m_Workspace.GetInspectedItem()->m_Label = MakeLabel(m_ElementName, m_ElementText);
}

void cAttributeForm::OnDeleteRow()
{
    if (!m_View.Confirm("Tenyleg torolni szeretne? " + m_AttributeName))
        return;
    if (m_Selected != NO_ROW)
        m_Rows.erase(m_Rows.begin() + std::exchange(m_Selected, NO_ROW));
    if (const cXmlElement element = m_Workspace.GetInspectedElement())
        element.RemoveAttribute(m_AttributeName);
}
