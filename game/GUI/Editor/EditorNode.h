#pragma once

#include "game/GUI/Editor/EditorItem.h"

#include <memory>
#include <string_view>
#include <vector>

class cIASection;
class cInfAnalyzer;
class cVellocListBox;

/// Whether the text that a save writes of the tree reads back as the same tree: no name holds a ']' or blanks at
/// its ends, no string a '"'. The text is its own test: read and written again, it stays as it was.
bool ReadsBackAsWritten(const cInfAnalyzer& tree);

/// The refusal of a new name that the tree holds as the solar system's file would, unless the tree reads back as it
/// was written; empty when it does.
CString RefusalUnlessItReadsBack(const CString& name, const cInfAnalyzer& tree);

/// A group of an entity's editable description: its keys and its nested groups, as a parameter file holds them.
/// Lookups by name ignore case.
class cEditorNode : public cRoot
{
    DECLARE_KIND(cEditorNode, cRoot);

public:
    explicit cEditorNode(const CString& name, cEditorNode* parent = nullptr) : m_Name(name), m_Parent(parent) {}
    cEditorNode(const cIASection& section, cEditorNode* parent);

    std::unique_ptr<cEditorNode> Clone(cEditorNode* parent) const;

    /// Takes the section's name; its keys replace the values of those of the same name or are appended, and its
    /// groups merge into those of the same name or are appended. Nothing is removed.
    void Merge(const cIASection& section);

    /// Appends a section of the node's name, trimmed, with every key and then every group.
    void ToSection(cIASection& parent) const;

    cEditorItem* FindItem(std::string_view name) const;
    cEditorNode* FindChild(std::string_view name) const;
    /// The key of that name with no values, appended when there is none.
    cEditorItem& ResetItem(const CString& name);
    /// The first key of exactly that name; the last key takes its place.
    void RemoveItem(std::string_view name);

    /// ".. BACK" under a parent, then the groups in upper case, then the keys. A group's row holds its node, a
    /// key's row its item.
    void FillListBox(cVellocListBox& list);

    CString m_Name;
    std::vector<std::unique_ptr<cEditorItem>> m_Items;
    std::vector<std::unique_ptr<cEditorNode>> m_Children;
    cEditorNode* m_Parent = nullptr;
};
