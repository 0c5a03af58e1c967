#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/EntityAssistantClasses/GroupController/Formation.h"

#include <memory>
#include <vector>

/// Every formation of the game, read once from game_inf/Formations.inf and kept until the program ends, so that the
/// records may be held by pointer. The order carries meaning: the first formation is the fallback of every lookup and
/// places the groups that a campaign carries over, the third is that of every new group.
class cFormationTable : public tSingleton<cFormationTable>
{
public:
    static constexpr const char* FILE_NAME = "game_inf/Formations.inf";

    /// Groups hold up to this many ships, so every formation places as many.
    static constexpr int MIN_POSITIONS = 7;

    /// The formation of a new group.
    static constexpr int DEFAULT_FORMATION = 2;

    /// Reads FILE_NAME. A file with fewer than three formations, or a formation with fewer than seven positions, is
    /// a cException that names the file.
    cFormationTable();

    /// From a parsed file, for tests and tools.
    explicit cFormationTable(const cIASection& root);

    int GetCount() const { return static_cast<int>(m_Formations.size()); }
    const cFormation& GetAt(int index) const { return *m_Formations[index]; }

    /// The record whose key equals the name in any case; the first record when none does.
    const cFormation* FindByName(const CString& name) const;

private:
    void Read(const cIASection& root);

    std::vector<std::shared_ptr<cFormation>> m_Formations;
};
