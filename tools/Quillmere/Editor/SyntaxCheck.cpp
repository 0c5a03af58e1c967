#include "tools/Quillmere/Editor/SyntaxCheck.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>

void cSyntaxCheck::OnSyntaxCheck()
{
    if (!m_Workspace.HasDocument())
        return;
    m_Workspace.m_Checker.Open("Syntaxcheck_temp.scp");
    m_Files.emplace(m_Workspace.m_Path);
    if (!TellOfTheScriptFile())
        CheckNodeSyntax(*m_Tree.GetRoot());
    m_Workspace.m_Checker.Close();
    m_View.Tell("End of checking...", Os::eSeverity::Information);
}

bool cSyntaxCheck::CheckNodeSyntax(const cTreeItem& parent)
{
    // The game builds nothing of what an element that it leaves out for its depth holds, so one box tells of it all.
    return std::ranges::any_of(parent.GetChildren(), [this](const auto& item) {
        return CheckItem(*item) || (!cScriptChecker::IsTooDeep(item->m_Element) && CheckNodeSyntax(*item));
    });
}

bool cSyntaxCheck::TellOfTheScriptFile()
{
    const std::optional<CString> finding = m_Files->CheckScript();
    return finding && m_View.ShowMessage({"Warning!", finding->Str(), Os::eSeverity::Error, Os::eButtons::OkCancel}) ==
                          Os::eAnswer::Cancel;
}

bool cSyntaxCheck::CheckItem(cTreeItem& item)
{
    std::vector<CString> findings;
    try
    {
        findings = m_Workspace.m_Checker.CheckElement(item.m_Element, *m_Files);
    }
    catch (const cSyntaxError& error)
    {
        return Report(item, "Syntax error!", error.GetText());
    }
    catch (const cException& error)
    {
        return Report(item, " Entity is not defined!", error.GetText());
    }
    catch (const std::exception&)
    {
        return Report(item, " Quillmere", "Ismeretlen hiba...");
    }
    return std::ranges::any_of(findings, [&](const CString& finding) { return Report(item, "Warning!", finding); });
}

bool cSyntaxCheck::Report(cTreeItem& item, const char* caption, const CString& fault)
{
    m_Workspace.Select(m_Tree, item);
    m_View.ShowWorkspace();
    CString text = fault + "  : " + item.m_Element.GetElementText();
    if (const std::optional<cXmlPlace> place = m_Workspace.GetScriptPlace(item.m_Element))
        text += CStringFormat("\n\nLine %d, column %d of %s", place->m_Line, place->m_Column,
                              StringGetFileName(m_Workspace.m_Path));
    return m_View.ShowMessage({caption, text.Str(), Os::eSeverity::Error, Os::eButtons::OkCancel}) ==
           Os::eAnswer::Cancel;
}
