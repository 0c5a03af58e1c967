#pragma once

#include "tools/Quillmere/Editor/ElementCommands.h"
#include "tools/Quillmere/Editor/FileCommands.h"
#include "tools/Quillmere/Editor/SyntaxCheck.h"
#include "tools/Quillmere/Editor/TrackCommands.h"

#include <functional>

/// The script editor without its windows: a workspace and all commands on it.
///
///     editor.Run([&] { editor.m_Files.OnFileOpen(); });
class cEditor
{
public:
    explicit cEditor(cEditorView& view) : m_View(view) {}

    cEditor(const cEditor&) = delete;
    cEditor& operator=(const cEditor&) = delete;

    /// Runs a command and shows its result. If it fails, shows why and returns false.
    bool Run(const std::function<void()>& command);

    /// What a double click does: opens the track of an "Item", and the text of any other element.
    void EditSelected();

    /// Offers to save the document. False if the author tried to and it failed.
    bool CanExit();

private:
    cEditorView& m_View;

public:
    cWorkspace m_Workspace;
    cFileCommands m_Files{m_Workspace, m_View};
    cElementCommands m_Elements{m_Workspace, m_View};
    cTrackCommands m_Tracks{m_Workspace, m_View};
    cSyntaxCheck m_SyntaxCheck{m_Workspace, m_View};
};
