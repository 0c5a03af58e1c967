#pragma once

#include "tools/Quillmere/Editor/EditorView.h"
#include "tools/Quillmere/Editor/Workspace.h"

/// The base of the editor's groups of commands. A command that has nothing to work on does nothing. One that fails
/// throws, and has then changed neither the document nor any file; whoever calls it shows the error.
class cCommandGroup
{
public:
    cCommandGroup(cWorkspace& workspace, cEditorView& view)
        : m_Workspace(workspace), m_Tree(workspace.m_ScriptTree), m_View(view)
    {
    }

protected:
    cWorkspace& m_Workspace;
    cItemTree& m_Tree; ///< The script tree.
    cEditorView& m_View;
};
