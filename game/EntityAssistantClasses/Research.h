#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

class cByteReader;
class cByteWriter;
class cEmpire;
class cIASection;
class cInvention;

/// An area of the technology tree: a top-level section of the areas file and the names of its children.
struct cInventionArea
{
    CString m_Name;
    std::vector<CString> m_SubAreaNames;
};

/// An empire's research beyond the single inventions: what is under research, the queue of what comes next, the
/// areas of its technology tree, and the terraforming that its inventions unlock. It never changes an invention's
/// state itself: it orders research starts.
class cResearch
{
public:
    explicit cResearch(cEmpire& owner) : m_Owner(&owner) {}

    /// Drops entries from the head that are not researchable, then orders the research of the first one that is.
    void StartNextInvention();

    /// Removes queue entry index, keeping the order or moving the last entry into its place.
    void RemoveInvention(int index, bool keepOrder);

    /// The queue index of the invention, or -1.
    int FindInQueue(const cInvention* invention) const;

    /// Makes one invention of the empire for every row with an identifier in the tables that the areas file names,
    /// and records the areas. The empire's section of the level may hold "Invention states", which set the
    /// inventions' first states. A sub-area without a table, or with an area word that is not known, throws.
    void ReadInventionAreas(cEmpire& empire, const cIASection& empireSection);

    /// Re-derives the owner's invention states, the terraforming level and automatic terraforming.
    void RefreshInventions();

    /// Shows the viewer which of the owner's inventions are researched.
    void SetViewStatesFor(const cEmpire& viewer);

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader);

    /// Turns the loaded identifiers back into inventions.
    void ResolveReferences();

    /// Whether a research runs or has been ordered and the order not yet carried out; research points that arrive
    /// meanwhile start nothing more.
    bool IsBusy() const { return m_CurrentInvention || m_PendingStart; }

    /// The order to start that invention's research has been carried out, or refused.
    void OnStartOrderUsed(const cInvention* invention);

    cEmpire& GetOwner() const { return *m_Owner; }

    cInvention* m_CurrentInvention = nullptr;
    cInvention* m_PendingStart = nullptr; ///< Ordered, not yet started; not saved, as orders are not.
    std::vector<cInvention*> m_Queue;     ///< Entry 0 comes next; an entry may be empty after a damaged load.
    std::vector<cInventionArea> m_Areas;
    int m_AreaCount = 0;
    int m_TerraformLevel = 1;
    bool m_AutoTerraform = false;

private:
    cEmpire* m_Owner;
    int m_LoadedCurrentID = -1;
    std::vector<int> m_LoadedQueueIDs;
};
