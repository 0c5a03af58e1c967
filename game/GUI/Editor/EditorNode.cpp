#include "game/GUI/Editor/EditorNode.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"

namespace
{
constexpr const char* BACK_ROW = ".. BACK";

template <class T> T* FindByName(const std::vector<std::unique_ptr<T>>& list, std::string_view name)
{
    for (const auto& element : list)
        if (StringEqualsNoCase(element->m_Name, name))
            return element.get();
    return nullptr;
}
} // namespace

bool ReadsBackAsWritten(const cInfAnalyzer& tree)
{
    const CString text = tree.ToText();
    // The reader warns of a quote or a section that never ends; here that is the answer, not a fault to report.
    const bool warnings = WarningLog.IsEnabled();
    WarningLog.SetEnabled(false);
    bool same = false;
    try
    {
        same = cInfAnalyzer::FromText(text.View(), {}, cInfLoadOptions::ForTool()).ToText() == text;
    }
    catch (const std::exception&)
    {
    }
    WarningLog.SetEnabled(warnings);
    return same;
}

CString RefusalUnlessItReadsBack(const CString& name, const cInfAnalyzer& tree)
{
    return ReadsBackAsWritten(tree) ? CString() : "Not renamed: the solar system's file cannot hold the name " + name;
}

cEditorNode::cEditorNode(const cIASection& section, cEditorNode* parent) : m_Name(section.GetName()), m_Parent(parent)
{
    for (const cIAItem& item : section.GetItems())
        m_Items.push_back(std::make_unique<cEditorItem>(item));
    for (const cIASection& child : section.GetSections())
        m_Children.push_back(std::make_unique<cEditorNode>(child, this));
}

std::unique_ptr<cEditorNode> cEditorNode::Clone(cEditorNode* parent) const
{
    auto copy = std::make_unique<cEditorNode>(m_Name, parent);
    for (const auto& item : m_Items)
        copy->m_Items.push_back(item->Clone());
    for (const auto& child : m_Children)
        copy->m_Children.push_back(child->Clone(copy.get()));
    return copy;
}

void cEditorNode::Merge(const cIASection& section)
{
    m_Name = section.GetName();
    for (const cIAItem& item : section.GetItems())
    {
        if (cEditorItem* known = FindItem(item.GetName()))
            known->Assign(item);
        else
            m_Items.push_back(std::make_unique<cEditorItem>(item));
    }
    for (const cIASection& child : section.GetSections())
    {
        if (cEditorNode* known = FindChild(child.GetName()))
            known->Merge(child);
        else
            m_Children.push_back(std::make_unique<cEditorNode>(child, this));
    }
}

void cEditorNode::ToSection(cIASection& parent) const
{
    cIASection& section = parent.AddSection(m_Name);
    for (const auto& item : m_Items)
        item->AddToSection(section);
    for (const auto& child : m_Children)
        child->ToSection(section);
}

cEditorItem* cEditorNode::FindItem(std::string_view name) const
{
    return FindByName(m_Items, name);
}

cEditorNode* cEditorNode::FindChild(std::string_view name) const
{
    return FindByName(m_Children, name);
}

cEditorItem& cEditorNode::ResetItem(const CString& name)
{
    if (cEditorItem* item = FindItem(name))
    {
        item->m_Values.clear();
        return *item;
    }
    return *m_Items.emplace_back(std::make_unique<cEditorItem>(name));
}

void cEditorNode::RemoveItem(std::string_view name)
{
    for (auto& item : m_Items)
    {
        if (item->m_Name.View() == name)
        {
            item = std::move(m_Items.back());
            m_Items.pop_back();
            return;
        }
    }
}

void cEditorNode::FillListBox(cVellocListBox& list)
{
    list.Clear();
    if (m_Parent)
        list.AddLine(BACK_ROW, m_Parent);
    for (const auto& child : m_Children)
        list.AddLine(StringToUpper(child->m_Name), child.get());
    for (const auto& item : m_Items)
        list.AddLine(item->GetRowText(), item.get());
}
