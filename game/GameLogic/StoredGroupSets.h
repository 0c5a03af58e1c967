#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/EntityAssistantClasses/GroupController/GroupSelection.h"

#include <array>

class cByteReader;
class cByteWriter;

/// The star map's ten numbered sets of groups, and whether it is zoomed out, which a saved game keeps. The star map
/// shows and changes them; they live here so that the game saves and loads them without a screen.
class cStoredGroupSets : public tSingleton<cStoredGroupSets>
{
public:
    static constexpr int SET_COUNT = 10;

    /// Saved games keep the zoom-out toggle from this version on.
    static constexpr int VERSION_WITH_TOGGLE = 9;

    cGroupSelection& GetSet(int index) { return m_Sets.at(static_cast<size_t>(index)); }

    void Clear();

    /// The count of sets, then for each the count of its groups and their identifiers, then the toggle.
    void Save(cByteWriter& writer) const;

    /// Replaces the sets. Groups that no longer exist are left out, and sets beyond the ten are passed over. Files
    /// older than the toggle keep the one in force. Throws cFileException for data that ends too soon.
    void Load(cByteReader& reader, int version);
    /// Reads the section as Load does, looking no group up: throws as Load would.
    static void Check(cByteReader& reader, int version);

    bool m_ZoomedOut = false;

private:
    std::array<cGroupSelection, SET_COUNT> m_Sets;
};
