#include "tools/Quillmere/Editor/Editor.h"

bool cEditor::Run(const std::function<void()>& command)
{
    try
    {
        command();
    }
    catch (const std::exception& error)
    {
        m_View.ShowWorkspace();
        m_View.Tell(error.what(), Os::eSeverity::Error);
        return false;
    }
    m_View.ShowWorkspace();
    return true;
}

void cEditor::EditSelected()
{
    const cTreeItem* item = m_Workspace.m_ScriptTree.GetSelected();
    if (item && item->m_Element.GetTag() == "Item")
        m_Tracks.OnKeyFrameEditor();
    else
        m_Elements.EditText();
}

bool cEditor::CanExit()
{
    return Run([this] { m_Files.OnFileSaveAs(); });
}
