#include "tools/Quillmere/Editor/Workspace.h"

#include "tools/Quillmere/Files/Definitions.h"

void cWorkspace::SetDocument(cXmlDocument document, const CString& path)
{
    m_Script = std::move(document);
    m_Path = path;
    m_ScriptTree.Fill(GetScriptRoot());
    if (m_ScriptTree.GetSelected())
        Inspect(m_ScriptTree);
}

void cWorkspace::SetDefinitions(cXmlDocument definitions, const CString& path)
{
    m_Definitions = std::move(definitions);
    m_DefinitionsPath = path;
    m_DefinitionTree.Fill(GetDefinitionsRoot());
    if (m_DefinitionTree.GetSelected())
        Inspect(m_DefinitionTree);
    LoadEntityNames();
}

void cWorkspace::LoadEntityNames()
{
    const std::optional<std::vector<CString>> names = GetEntityNames(GetDefinitionsRoot());
    if (!names)
        return;
    m_Checker.GetRegistry().ClearDeclared();
    for (const CString& name : *names)
        m_Checker.GetRegistry().Declare(name);
}

void cWorkspace::Select(cItemTree& tree, cTreeItem& item)
{
    tree.Select(item);
    Inspect(tree);
}

cXmlElement cWorkspace::GetInspectedElement() const
{
    const cTreeItem* item = GetInspectedItem();
    return item ? item->m_Element : cXmlElement();
}
