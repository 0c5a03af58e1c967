#pragma once

#include "game/GUI/Editor/EditorEntry.h"

#include <memory>
#include <vector>

class cEntity;
class cIASection;
class cPrototypeCatalogue;

/// The file name, without folders, of the entity's type definition: the prototype file of the same name makes it.
CString TypeFileNameOf(const cSpaceEntity& entity);

/// The editable descriptions of the space entities of the solar system being edited, one entry an entity, in the
/// order in which they were added.
class cEditorEntities
{
public:
    /// The catalogue hands out the prototype copies; it must outlive the lists.
    explicit cEditorEntities(const cPrototypeCatalogue& prototypes) : m_Prototypes(prototypes) {}

    void Clear() { m_Entries.clear(); }

    /// Makes an entry for every space entity of the shown solar system: its prototype's tree, with what the file
    /// stored under its StringID merged in. Without a file the entries stay as they are; a file that cannot be read
    /// throws, and leaves them too.
    void Rebuild(const CString& solarSystemFile);

    /// The entry of an entity just made in the shown solar system, from its prototype alone; null without a file or
    /// for an entity of another solar system.
    cEditorEntry* AddEntity(cSpaceEntity& entity, const CString& solarSystemFile);

    cEditorEntry* FindEntry(const cEntity* entity) const;
    /// The position of the entity's entry; 0 when it has none.
    int IndexOf(const cEntity* entity) const;
    /// The last entry takes the place of the removed one.
    void RemoveEntity(const cEntity* entity);

    /// The entities that the previous form of the section holds, in its order; then the new ones, the background
    /// spheres first, each in entry order. So an unchanged solar system is written as it was read.
    void WriteToSection(cIASection& section, const cIASection* previous = nullptr) const;

    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    cEditorEntry& GetEntry(int index) const { return *m_Entries.at(static_cast<size_t>(index)); }

private:
    std::unique_ptr<cEditorEntry> MakeEntry(cSpaceEntity& entity) const;

    std::vector<std::unique_ptr<cEditorEntry>> m_Entries;
    const cPrototypeCatalogue& m_Prototypes;
};
