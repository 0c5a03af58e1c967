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
    m_Workspace.m_Checker.GetRegistry().TakeNotices();
    CheckNodeSyntax(*m_Tree.GetRoot());
    m_Workspace.m_Checker.Close();
    m_View.Tell("End of checking...", Os::eSeverity::Information);
}

bool cSyntaxCheck::CheckNodeSyntax(const cTreeItem& parent)
{
    return std::ranges::any_of(parent.GetChildren(),
                               [this](const auto& item) { return CheckItem(*item) || CheckNodeSyntax(*item); });
}

bool cSyntaxCheck::CheckItem(cTreeItem& item)
{
    cScriptChecker& checker = m_Workspace.m_Checker;
    const cXmlElement element = item.m_Element;
    try
    {
        if (element.TagIs("command"))
            checker.CheckCommand(element);
        else if (element.TagIs("select"))
            checker.CheckSelect(element);
        else if (element.TagIs("condition"))
            checker.GetEvaluator().EvalBool(element.GetElementText());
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

    std::vector<CString> findings = checker.GetRegistry().TakeNotices();
    CheckFiles(element, findings);
    return std::ranges::any_of(findings, [&](const CString& finding) { return Report(item, "Warning!", finding); });
}

void cSyntaxCheck::CheckFiles(cXmlElement element, std::vector<CString>& findings) const
{
    std::optional<CString> finding;
    if (element.TagIs("include"))
        finding = m_Files->CheckInclude(element.GetElementText());
    else if (element.TagIs("runscript") || element.TagIs("callscript"))
        finding = m_Files->CheckSubScript(element.GetElementText());
    if (finding)
        findings.push_back(*finding);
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
