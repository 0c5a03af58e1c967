#pragma once

#include "tools/Quillmere/Editor/CommandGroup.h"

/// The commands that read and write files.
class cFileCommands : public cCommandGroup
{
public:
    using cCommandGroup::cCommandGroup;

    /// Reads the definitions, in silence if that fails, and then the document if it is a .scp, .xml or .inf.
    void Start(const CString& startDocument);

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();

    /// These two read the definitions: from another file, or again.
    void OnSchemeOpen();
    void OnSchemeRefresh();

    void OnImportInf();
    void OnExportInf();
    void OnMakeDocumentation();

    /// Saves the document and makes the running game reload its effects.
    void OnRunInGame();

private:
    void Open(const CString& path);
    void SaveTo(const CString& path);
    void ReadScheme(const CString& path);
    std::optional<CString> ChooseTarget(const char* filter, const char* extension);
};
