#pragma once

#include "COMMON/Nomfc/CString.h"

class cIASection;
class cSpy;

/// One mission that a spy can run, as game_inf/SpyMissions.inf describes it. Its name is its key in saved games, and
/// its place in the table is how orders name it between machines.
class cSpyMission
{
public:
    /// Fills the record from a top-level section of the file, the mission at `index`. A missing number item is a
    /// cException that names the file, the mission and the key.
    void Read(int index, const cIASection& section);

    /// Seconds, shortened by the time modifiers of the spy's group.
    int GetMissionTime(const cSpy& spy) const;

    /// Percent: the base chance plus the chance modifiers of the spy's group and its owner's difficulty bonus, at
    /// most the game's highest chance. The upper bound is never below 0; the lower one can be.
    int GetMinChance(const cSpy& spy) const;
    int GetMaxChance(const cSpy& spy) const;

    /// What the player reads for the mission: its English name, or its key when the file gives it none.
    const CString& GetShownName() const { return m_DisplayName.IsEmpty() ? m_Name : m_DisplayName; }

    CString m_Name;
    CString m_DisplayName; ///< The item "english" of the sub-section Name, or empty.
    int m_TableIndex = 0;
    int m_TargetType = 0; ///< What it may aim at; the spy ship reads it.
    int m_SucceedXP = 0;
    int m_FailedXP = 0;
    int m_MinRank = 0;
    int m_MaxRank = 0;
    bool m_Infinite = false;
    bool m_SpecialCheck = false;
    bool m_CounterInfGet = false;
    int m_MissionTime = 0;
    int m_Time = 0; ///< Seconds, before the time modifiers shorten it.
    int m_MinChancePercentage = 0;
    int m_MaxChancePercentage = 0;
    int m_ModifierChance1 = -1; ///< Modifier types; -1 for none.
    int m_ModifierChance2 = -1;
    int m_ModifierTime1 = -1;
    int m_ModifierTime2 = -1;
};
