#pragma once

#include "tools/Quillmere/Editor/Editor.h"

/// An editor whose dialogs give the answers that a test has laid ready. An answer that is not set is Cancel.
class cScriptedEditor final : private cEditorView, public cEditor
{
public:
    cScriptedEditor() : cEditor(static_cast<cEditorView&>(*this)) {}

    /// Writes the file, and opens it as the author would.
    void Open(const std::string& path, std::string_view contents);
    bool Open(const std::string& path);
    bool SaveAs(const std::string& path);

    /// The first item of the script tree, or of the palette, with that label. Throws if there is none.
    cTreeItem& Item(std::string_view label) const;
    cTreeItem& PaletteItem(std::string_view label) const;
    void Select(std::string_view label) { m_Workspace.Select(m_Workspace.m_ScriptTree, Item(label)); }

    /// The labels below the root in one line: children in braces, and a '*' before a bold one.
    std::string Outline() const;

    /// The document as XML in one line, without the tree state.
    std::string Xml() const;

    cEditorView& View() { return *this; }

    std::optional<CString> m_File;
    std::optional<CString> m_Text;
    std::optional<cNewElement> m_NewElement;
    std::optional<cMinMax> m_Range;
    std::function<void(cKeyFrameEditor&)> m_EditTrack;
    bool m_Agrees = true;

    /// "caption: text" of each box.
    std::vector<std::string> m_Messages;

private:
    void ShowWorkspace() override {}
    Os::eAnswer ShowMessage(const Os::cMessageBoxRequest& request) override;
    std::optional<CString> ChooseFile(const cFileRequest&) override { return std::exchange(m_File, {}); }
    std::optional<cNewElement> AskNewElement(const std::vector<CString>&) override { return m_NewElement; }
    std::optional<CString> AskValue(const CString&, const CString&) override { return m_Text; }
    std::optional<CString> AskDescription(const CString&, const CString&) override { return m_Text; }
    std::optional<cMinMax> AskValueRange(cMinMax) override { return m_Range; }
    std::optional<cMinMax> AskTimeRange(cMinMax) override { return m_Range; }
    void EditTrack(cKeyFrameEditor& editor) override { m_EditTrack(editor); }
};
