#include "tools/Quillmere/Editor/FileCommands.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/System/File.h"
#include "tools/Quillmere/Editor/GameLink.h"
#include "tools/Quillmere/Files/Definitions.h"
#include "tools/Quillmere/Files/DocumentFile.h"
#include "tools/Quillmere/Files/Documentation.h"
#include "tools/Quillmere/Files/FileKind.h"
#include "tools/Quillmere/Files/InfElements.h"

namespace
{
constexpr const char* OPEN_FILTER = "Script Files (*.scp;*.scz;*.inf;*.xml)|*.scp;*.scz;*.inf;*.xml|"
                                    "Info Files (*.inf;*.inf)|*.inf; *.inf|XML Files (*.xml)|*.xml|All Files (*.*)|*.*";
constexpr const char* SAVE_FILTER = "Script Files (*.scp)|*.scp|Compressed Script Files (*.scz)|*.scz|"
                                    "Info Files (*.inf;*.inf)|*.inf; *.inf|XML Files (*.xml)|*.xml|All Files (*.*)|*.*";
constexpr const char* SCHEME_FILTER = "Sema Files (*.xml)|*.xml|All Files (*.*)|*.*";
constexpr const char* INF_FILTER = "Info Files (*.inf;*.inf)|*.inf; *.inf|All Files (*.*)|*.*";
constexpr const char* DOCUMENTATION_FILTER = "Doc Files (*.txt)|*.txt|All Files (*.*)|*.*";
} // namespace

void cFileCommands::Start(const CString& startDocument)
{
    const CString definitionsPath = LocateDefinitions(startDocument);
    try
    {
        m_Workspace.SetDefinitions(LoadDefinitions(definitionsPath), definitionsPath);
        m_Workspace.m_DefinitionTree.GetRoot()->m_Element = {};
    }
    catch (const std::exception&)
    {
        // The editor works without a palette, and can be told to try this file again.
        m_Workspace.m_DefinitionsPath = definitionsPath;
    }

    const eFileKind kind = GetFileKind(startDocument);
    if (kind != eFileKind::CompressedScript && kind != eFileKind::Other)
        Open(startDocument);
}

void cFileCommands::OnFileNew()
{
    m_Workspace.SetDocument(cXmlDocument("Script"), {});
}

void cFileCommands::OnFileOpen()
{
    if (const std::optional<CString> path = m_View.ChooseFile({cFileRequest::eMode::Open, OPEN_FILTER, "scp", {}}))
        Open(*path);
}

void cFileCommands::Open(const CString& path)
{
    const bool isParameterFile = GetFileKind(path) == eFileKind::ParameterFile;
    m_Workspace.SetDocument(isParameterFile ? ReadInfFile(path) : LoadScriptFile(path), path);
    m_Workspace.m_Colours = isParameterFile ? eColourPair::ParameterFile : eColourPair::Script;
    m_Tree.ShowRoot();
}

void cFileCommands::OnFileSave()
{
    if (m_Workspace.m_Path.IsEmpty())
        OnFileSaveAs();
    else
        SaveTo(m_Workspace.m_Path);
}

void cFileCommands::OnFileSaveAs()
{
    if (const std::optional<CString> path = ChooseTarget(SAVE_FILTER, "scp"))
        SaveTo(*path);
}

std::optional<CString> cFileCommands::ChooseTarget(const char* filter, const char* extension)
{
    if (!m_Workspace.HasDocument())
        return std::nullopt;
    return m_View.ChooseFile({cFileRequest::eMode::Save, filter, extension, m_Workspace.m_Path});
}

void cFileCommands::SaveTo(const CString& path)
{
    m_Tree.SaveTreeState();
    if (const std::optional<cXmlDocument> written = SaveDocument(m_Workspace.GetScriptRoot(), path))
        m_Workspace.TakeScriptPlacesFrom(*written);
    m_Workspace.m_Path = path;
}

void cFileCommands::OnSchemeOpen()
{
    if (const auto path =
            m_View.ChooseFile({cFileRequest::eMode::Open, SCHEME_FILTER, "inf", m_Workspace.m_DefinitionsPath}))
        ReadScheme(*path);
}

void cFileCommands::OnSchemeRefresh()
{
    ReadScheme(m_Workspace.m_DefinitionsPath);
}

void cFileCommands::ReadScheme(const CString& path)
{
    try
    {
        m_Workspace.SetDefinitions(LoadDefinitions(path), path);
    }
    catch (const std::exception&)
    {
        return m_View.Tell("Error while loading file!", Os::eSeverity::Error);
    }
    const eFileKind kind = GetFileKind(path);
    const bool isGrey = kind == eFileKind::ParameterFile || kind == eFileKind::Xml;
    m_Workspace.m_Colours = isGrey ? eColourPair::ParameterFile : eColourPair::Script;
}

void cFileCommands::OnImportInf()
{
    if (const std::optional<CString> path = m_View.ChooseFile({cFileRequest::eMode::Open, INF_FILTER, "inf", {}}))
    {
        m_Workspace.SetDocument(ReadInfFile(*path), *path);
        m_Workspace.m_Colours = eColourPair::ParameterFile;
    }
}

void cFileCommands::OnExportInf()
{
    if (const std::optional<CString> path = ChooseTarget(INF_FILTER, "inf"))
        ExportInfFile(m_Workspace.GetScriptRoot(), *path);
}

void cFileCommands::OnMakeDocumentation()
{
    if (const std::optional<CString> path = ChooseTarget(DOCUMENTATION_FILTER, "txt"))
        cFile::SaveWhole(*path, AsBytes(MakeDocumentation(m_Workspace.GetScriptRoot())));
}

void cFileCommands::OnRunInGame()
{
    std::optional<cGameLink> game = cGameLink::Find();
    if (!game)
        return m_View.Tell("Brellomont is not running!");

    OnFileSave();
    if (!m_Workspace.m_Path.IsEmpty())
        game->SendReloadKey();
}
