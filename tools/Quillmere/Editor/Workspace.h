#pragma once

#include "tools/Quillmere/Checker/ScriptChecker.h"
#include "tools/Quillmere/Tree/ItemTree.h"
#include "tools/Quillmere/Xml/XmlDocument.h"

#include <optional>

/// The pair of background colours, which tells at a glance what kind of file was loaded last.
enum class eColourPair
{
    Script,
    ParameterFile
};

/// All that the editor works on: the palette, the current document, their trees, and the checker.
class cWorkspace
{
public:
    /// Empty while there is none.
    cXmlElement GetScriptRoot() const { return m_Script ? m_Script->GetRoot() : cXmlElement(); }
    cXmlElement GetDefinitionsRoot() const { return m_Definitions ? m_Definitions->GetRoot() : cXmlElement(); }
    bool HasDocument() const { return m_Script.has_value(); }

    /// Where an element of the document stands in its file as it was last opened or saved.
    std::optional<cXmlPlace> GetScriptPlace(cXmlElement element) const
    {
        return m_Script ? m_Script->GetPlace(element) : std::nullopt;
    }
    void TakeScriptPlacesFrom(const cXmlDocument& written) { m_Script->TakePlacesFrom(written); }

    /// Each replaces a document and its tree, whose root is left collapsed.
    void SetDocument(cXmlDocument document, const CString& path);
    void SetDefinitions(cXmlDocument definitions, const CString& path);

    /// Selects an item of either tree, and turns the lists to it.
    void Select(cItemTree& tree, cTreeItem& item);

    /// The lists show the selected item of the tree that was used last.
    void Inspect(cItemTree& tree) { m_InspectedTree = &tree; }
    bool InspectsScript() const { return m_InspectedTree == &m_ScriptTree; }
    cTreeItem* GetInspectedItem() const { return m_InspectedTree->GetSelected(); }
    cXmlElement GetInspectedElement() const;

    cItemTree m_DefinitionTree{cItemTree::eKind::Definitions};
    cItemTree m_ScriptTree{cItemTree::eKind::Script};
    CString m_Path; ///< Of the current document; empty for one that has never been saved.
    CString m_DefinitionsPath;
    eColourPair m_Colours = eColourPair::Script;
    cScriptChecker m_Checker;

private:
    void LoadEntityNames();

    std::optional<cXmlDocument> m_Script;
    std::optional<cXmlDocument> m_Definitions;
    std::vector<CString> m_DefinedNames; ///< By the definitions' "Entities".
    std::vector<CString> m_LevelNames;   ///< Of the level that the document belongs to.
    cItemTree* m_InspectedTree = &m_DefinitionTree;
};
