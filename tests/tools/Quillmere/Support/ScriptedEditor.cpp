#include "tests/tools/Quillmere/Support/ScriptedEditor.h"

#include "tests/Support/Sandbox.h"

namespace
{
cTreeItem* FindLabel(cTreeItem& item, std::string_view label)
{
    if (item.m_Label == label)
        return &item;
    for (const auto& child : item.GetChildren())
    {
        if (cTreeItem* found = FindLabel(*child, label))
            return found;
    }
    return nullptr;
}

cTreeItem& RequireLabel(const cItemTree& tree, std::string_view label)
{
    cTreeItem* item = tree.GetRoot() ? FindLabel(*tree.GetRoot(), label) : nullptr;
    if (!item)
        throw std::runtime_error("No item is labelled " + std::string(label));
    return *item;
}

std::string OutlineBelow(const cTreeItem& parent)
{
    std::string text;
    for (const auto& item : parent.GetChildren())
    {
        text += (text.empty() ? "" : ", ") + std::string(item->m_IsBold ? "*" : "") + item->m_Label.Str();
        if (item->GetFirstChild())
            text += " {" + OutlineBelow(*item) + "}";
    }
    return text;
}
} // namespace

void cScriptedEditor::Open(const std::string& path, std::string_view contents)
{
    Testing::WriteFile(path, contents);
    if (!Open(path))
        throw std::runtime_error(m_Messages.back());
}

bool cScriptedEditor::Open(const std::string& path)
{
    m_File = path;
    return Run([this] { m_Files.OnFileOpen(); });
}

bool cScriptedEditor::SaveAs(const std::string& path)
{
    m_File = path;
    return Run([this] { m_Files.OnFileSaveAs(); });
}

cTreeItem& cScriptedEditor::Item(std::string_view label) const
{
    return RequireLabel(m_Workspace.m_ScriptTree, label);
}

cTreeItem& cScriptedEditor::PaletteItem(std::string_view label) const
{
    return RequireLabel(m_Workspace.m_DefinitionTree, label);
}

std::string cScriptedEditor::Outline() const
{
    return OutlineBelow(*m_Workspace.m_ScriptTree.GetRoot());
}

std::string cScriptedEditor::Xml() const
{
    CString text = WriteElementText(m_Workspace.GetScriptRoot());
    for (const char* noise : {"\r\n", " QuillmereExpanded=\"0\"", " QuillmereExpanded=\"1\"",
                              " QuillmereSelected=\"0\"", " QuillmereSelected=\"1\""})
        text.Replace(noise, "");
    text.Replace('"', '\'');
    return text.Str();
}

Os::eAnswer cScriptedEditor::ShowMessage(const Os::cMessageBoxRequest& request)
{
    m_Messages.push_back(request.m_Title + ": " + request.m_Text);
    if (!m_Agrees)
        return Os::SafeAnswer(request.m_Buttons);
    return request.m_Buttons == Os::eButtons::YesNo ? Os::eAnswer::Yes : Os::eAnswer::Ok;
}
