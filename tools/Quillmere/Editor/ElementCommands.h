#pragma once

#include "tools/Quillmere/Editor/CommandGroup.h"
#include "tools/Quillmere/Editor/ListRows.h"

/// Why a text cannot name a new element or attribute; nothing if it can, or if it is empty.
std::optional<CString> FindFaultInName(const CString& name);

/// The commands that change the selected element of the script tree, and the document and the tree together.
class cElementCommands : public cCommandGroup
{
public:
    enum class eDrop
    {
        Copy,
        Move ///< From the palette it copies all the same.
    };

    using cCommandGroup::cCommandGroup;

    void OnCreateNode();
    void OnDeleteNode();
    void CopyNodeToEnd();
    void EditText();

    /// One place up or down among its sibling elements.
    void MoveElement(bool down);

    void ToggleLifetime();
    void ToggleRem();

    /// Ends the drag of an item of either tree on an item of the script tree, or with null on none.
    void Drop(cTreeItem& dragged, cTreeItem* target, eDrop drop);

    /// These take rows of the lists, which may show an element of the palette.
    void EditParameter(const cListRow& row);
    void EditAttribute(const cListRow& row);
    void DeleteAttribute(const cListRow& row);
    void AddAttribute();

private:
    std::optional<cNewElement> AskNewElement();
    void PlaceInto(cTreeItem& dragged, cTreeItem& target, eDrop drop);

    /// Turns an attribute that is "1" to "0", and one that is "0" or empty to "1". Nothing for any other value.
    std::optional<bool> Toggle(const cTreeItem& item, std::string_view attribute);
};
