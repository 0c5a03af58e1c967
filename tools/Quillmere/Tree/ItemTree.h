#pragma once

#include "tools/Quillmere/Tree/TreeItem.h"

/// What a tree view shows of a document: its items, and which of them is selected.
class cItemTree
{
public:
    enum class eKind
    {
        Definitions, ///< Shows every element as it is, but nothing inside a track section.
        Script       ///< Has bold marks, hides the bounds of tracks, and shows one item for each track.
    };

    explicit cItemTree(eKind kind) : m_Kind(kind) {}

    /// Replaces all items by those of a document. The root is collapsed and labelled with its tag alone.
    void Fill(cXmlElement root);

    /// Expands the root, and adds its text to its label.
    void ShowRoot();

    /// Both of the above, for the present document, after its elements were changed behind the items' backs.
    void ShowDocument();

    /// Replaces the items below one by those of its element's children.
    void Rebuild(cTreeItem& parent);

    /// Null while there is no document, or no selection.
    cTreeItem* GetRoot() const { return m_Root.get(); }
    cTreeItem* GetSelected() const { return m_Selected; }

    /// Expands the items above it, so that it can be seen.
    void Select(cTreeItem& item);

    /// A selection that this hides moves to the item.
    void SetExpanded(cTreeItem& item, bool expanded);

    /// Null if the element has no item.
    cTreeItem* Find(cXmlElement element) const;

    /// Removes an item that is not the root, and its element. A selection inside it moves to its parent.
    void Delete(cTreeItem& item);

    /// Writes into the elements below the root which items are expanded and selected, for Fill to read.
    void SaveTreeState() const;

    void RefreshBoldMarks();

private:
    void BuildTree(cTreeItem& parent);
    void RestoreState(cTreeItem& item);

    eKind m_Kind;
    std::unique_ptr<cTreeItem> m_Root;
    cTreeItem* m_Selected = nullptr;
};

/// "Tag (caption)".
CString MakeLabel(const CString& tag, const CString& caption);

/// Appends to the parent a copy of an item of any tree and of the items below it, with new elements in the parent's
/// document. Elements that have no item are not copied.
cTreeItem& CopyElement(const cTreeItem& source, cTreeItem& parent);
