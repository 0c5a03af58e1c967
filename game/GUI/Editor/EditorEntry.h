#pragma once

#include "game/GUI/Editor/EditorNode.h"

#include <memory>

class cSpaceEntity;

/// The editable description of one space entity of the edited solar system: a tree that starts as a copy of its
/// type's prototype, takes what the solar-system file stored for it, and is what a save writes.
class cEditorEntry
{
public:
    cEditorEntry() = default;
    explicit cEditorEntry(const cIASection& section) : m_Root(std::make_unique<cEditorNode>(section, nullptr)) {}

    std::unique_ptr<cEditorEntry> Clone() const;

    /// Takes a copy of the other's tree, keeps its own name and writes its own entity's transform.
    void CopyFrom(const cEditorEntry& other);
    /// Takes copies of the other's values of one root key, adding the key when it is missing.
    void CopyItemFrom(const cEditorEntry& other, const CString& name);

    /// "Pos" as "%.0f", "Rot" as an axis of "%.1f" and an angle in whole degrees, "Scale" as "%.2f".
    void WritePosition();
    void WriteRotation();
    void WriteScale();

    /// Under the entity's StringID with its transform as it stands now. A group is never written, nor a tree without
    /// "Base", which no file could make an entity of.
    void WriteToSection(cIASection& section);

    void Merge(const cIASection& section) { m_Root->Merge(section); }
    /// The root key of that name holds exactly that one value.
    void SetItemValue(const CString& name, const CString& value);

    std::unique_ptr<cEditorNode> m_Root;
    cSpaceEntity* m_Entity = nullptr; ///< Not owned; cleared by the entity lists when it goes.
};
