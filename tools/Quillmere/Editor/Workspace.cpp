#include "tools/Quillmere/Editor/Workspace.h"

#include "tools/Quillmere/Checker/GameFolders.h"
#include "tools/Quillmere/Checker/LevelNames.h"
#include "tools/Quillmere/Files/Definitions.h"

void cWorkspace::SetDocument(cXmlDocument document, const CString& path)
{
    m_Script = std::move(document);
    m_Path = path;
    // The objects of another level, which the script before may have belonged to, are no longer known.
    m_LevelNames = FindLevelNames(path);
    m_Checker.GetRegistry().SetTypeFolder(path.IsEmpty() ? std::nullopt : FindTypeFolder(path.Str()));
    LoadEntityNames();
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
    if (std::optional<std::vector<CString>> names = GetEntityNames(GetDefinitionsRoot()))
        m_DefinedNames = std::move(*names);
    m_Checker.GetRegistry().ClearDeclared();
    for (const std::vector<CString>* names : {&m_DefinedNames, &m_LevelNames})
    {
        for (const CString& name : *names)
            m_Checker.GetRegistry().Declare(name);
    }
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
