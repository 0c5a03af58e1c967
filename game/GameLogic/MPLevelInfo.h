#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <vector>

struct cLevelChoice;

/// One empire of a level for network games and skirmishes, as the setup screen offers it.
struct cMPEmpireSlot
{
    CString m_Name;      ///< A value of PlayerEmpireName, and its section under "Empires".
    int32_t m_Team = -1; ///< 0 to 7 when the level fixes it, -1 when the player chooses.
    int32_t m_Race = -1; ///< 0 human, 1 Quellan, 2 Morvith, 3 random; -1 when the player chooses.
};

/// What the level catalogue knows of one level before it is played: its name, description and empires, and the
/// game options that it presets. A preset is the index of an entry of the setup screen's option list, -1 where the
/// host chooses.
class cMPLevelInfo
{
public:
    /// Fills the checksum from every ".inf" file beside the level's level.inf. A sum of 0 becomes 1, so that 0
    /// always means "not computed".
    void ComputeChecksum();

    /// The directory of the level file, with its closing separator.
    CString GetDirectory() const;

    /// The level's description, and the settings it fixes, as the host's record takes them.
    cLevelChoice GetChoice() const;

    bool m_SeparatorAfter = false; ///< The map list shows a separator line after this level.
    int32_t m_EmpireCount = 0;
    int32_t m_TeamCount = 0;
    CString m_MultiPlayerName; ///< The key of the lookups.
    CString m_Description;
    CString m_Path; ///< The level.inf, in capitals, as the list names it.
    bool m_Skirmish = false;
    uint32_t m_Checksum = 0;
    int32_t m_StartingMoney = -1;
    int32_t m_RandomEvents = -1;
    int32_t m_ResearchPointLimit = -1;
    int32_t m_MineralAbundance = -1;
    int32_t m_TechnicalLevel = -1;
    int32_t m_AIDifficultyLevel = -1;
    bool m_AIEnabled = true;
    int32_t m_ResearchTime = -1;
    int32_t m_RandomHeroes = -1;
    int32_t m_AINumber = -1; ///< A skirmish gets this many computer players, at most three.
    bool m_PlayerOptionsDisabled = false;
    std::vector<cMPEmpireSlot> m_Empires;
};

/// The XOR of a file's whole 32-bit little-endian words; bytes after the last whole word do not count. 0 for a file
/// that cannot be read.
uint32_t FileXorChecksum(const CString& fileName);
