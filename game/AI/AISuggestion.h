#pragma once

#include "COMMON/Nomfc/CString.h"

class cInvention;

/// One entry of a computer empire's research, production or spy-mission suggestions, as its suggestion file gives
/// it. The empire's computer player owns its records.
struct cAISuggestion
{
    CString m_Name;                    ///< The item's key, for production and spy entries.
    cInvention* m_Invention = nullptr; ///< Of the owning empire; null for spy entries.
    int m_Order = 100;
    int m_MinDifficulty = 0;
    int m_AllowWhenShort = 0; ///< 0 or 1.
    int m_Priority = 1;
    int m_MaxCount = -1;     ///< -1 for no limit.
    int m_AllowWhenFull = 0; ///< 0 or 1.
    int m_InventionID = -1;  ///< Saved in place of the invention, which the start-up after a load finds again.
};
