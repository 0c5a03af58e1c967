#pragma once

#include "COMMON/Datatypes/Singleton.h"

/// What a campaign carries from level to level, and the choices of the game that every level reads.
class cGameDataHolder : public tSingleton<cGameDataHolder>
{
public:
    int m_Difficulty = 1;             ///< 0 easy, 1 normal, 2 hard.
    int m_CarriedResearchPoints = 0;  ///< The local player's research points, carried into the next level.
    int m_ResearchSpeed = 2;          ///< Research pace: 0 four times, 1 twice, 2 normal speed.
    bool m_MultiPlayerEnabled = true; ///< Story-locked inventions show when set.
};
