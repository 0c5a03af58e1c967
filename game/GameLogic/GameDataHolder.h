#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

class cByteReader;
class cByteWriter;

/// What outlives a level: the settings of the campaign or game setup, the rules that the current level's description
/// set, what the player carries into the next mission, and the campaign's time. One holder exists while the program
/// runs; loading a save game replaces it by a fresh one, so that everything comes from the save.
class cGameDataHolder : public tSingleton<cGameDataHolder>
{
public:
    /// What SelectedCampaign holds.
    enum eCampaign : int
    {
        CAMPAIGN_EARTH = 0,
        CAMPAIGN_MARS = 1,
        CAMPAIGN_NONE = 2,
    };

    /// Back to the start of a campaign or game setup. The setup's research speed, random heroes and random events
    /// stay.
    void Reset();

    /// Stores the difficulty of the levels to come; a new one is applied again to the empires of a running level,
    /// and the pods of its ships recompute themselves from their inventions.
    void SetDifficulty(int difficulty);

    bool HasNextLevel() const { return !m_NextLevelName.IsEmpty(); }

    /// At the end of a won level, while its world still exists: what goes on to the next level.
    void StoreLevelEnd();
    /// Starts the level named by NextLevelName.
    void StartNextLevel();
    /// Starts the current level again.
    void RestartLevel();

    /// The campaign section of a saved game: the fields below in their order.
    void Save(cByteWriter& writer) const;
    /// Replaces every field. Throws for damaged data, naming the file.
    void Load(cByteReader& reader);

    // In the order of the saved section.
    int m_SelectedCampaign = CAMPAIGN_NONE;
    int m_Difficulty = 0; ///< 0, 1 or 2.
    CString m_LevelName;
    CString m_NextLevelName; ///< The directory below game_inf/Levels of the level that follows.
    bool m_WinAutomaticly = false;
    bool m_LoseAutomaticly = true; ///< Stored and saved only.
    bool m_TransferNeededToSave = false;
    bool m_TransferNeededToSelect = false;
    int m_TransferSquadsNr = 0;
    int m_TransferHeroesNr = 0;
    bool m_AIControllOff = false; ///< The computer player does nothing while it is set.
    int m_CarriedResearchPoints = 0;
    int m_ResearchLimit = 0; ///< -1 for none.
    int m_ResearchSpeed = 1; ///< A research tick's progress times 4 for 0, 2 for 1, 1 otherwise.
    bool m_RandomHeroes = true;
    CString m_PlayerSolarSystem; ///< Where carried groups arrive.
    tVec3<float> m_PlayerStartPos{0, 0, 0};
    std::vector<CString> m_ReservedTexts; ///< Kept and saved.
    int m_GameMode = 2;                   ///< Of the level that ended last.
    int m_RandomEvents = 1;
    int m_PauseMode = 0;
    float m_CampaignTime = 0; ///< Game time since the last Reset.
};
