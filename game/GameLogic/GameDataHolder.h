#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"
#include "game/Script/ScriptTimer.h"
#include "game/Settings/Options.h"

#include <memory>
#include <string_view>
#include <vector>

class cByteReader;
class cByteWriter;
class cGroup;
class cHero;

/// What outlives a level: the settings of the campaign or game setup, the rules that the current level's description
/// set, what the player carries into the next mission (groups, heroes, research), the variables that mission scripts
/// keep for later missions, snapshots of solar systems, and the campaign's time. One holder exists while the program
/// runs; loading a save game replaces it by a fresh one, so that everything comes from the save.
///
/// It is the campaign's side of the user settings: while it exists, the options' difficulty and random events are
/// its own.
class cGameDataHolder final : public tSingleton<cGameDataHolder>, public cCampaignOptionsHolder
{
public:
    class cGroupHolder;
    class cHeroHolder;
    class cInventionHolder;
    class cPlanetHolder;
    class cMineableAsteroidHolder;
    class cSystemSlot;
    /// A variable that a mission script saved for a later mission, in the script engine's own record.
    using cScriptVariable = cScriptTimer;

    /// What SelectedCampaign holds.
    enum eCampaign : int
    {
        CAMPAIGN_EARTH = 0, ///< The campaign whose first mission is "episode1 earth1".
        CAMPAIGN_MARS = 1,  ///< The one whose first mission is "episode1 mars1".
        CAMPAIGN_NONE = 2,
    };

    /// The help screen's chapters that the campaign has opened, in the order of the saved section.
    enum eHelpChapter : int
    {
        HELP_SPYING = 0,
        HELP_PRODUCTION = 1,
        HELP_RESEARCH = 2,
        HELP_CHAPTER_COUNT = 3,
    };

    cGameDataHolder();
    ~cGameDataHolder();

    cCampaignOptions GetOptions() const override;
    /// Takes the difficulty through SetDifficulty. A network game keeps its own: the players agreed on it, and every
    /// machine must compute the same.
    void SetOptions(const cCampaignOptions& options) override;

    /// Back to the start of a campaign or game setup: the carried units and inventions, the slots and the saved
    /// variables are deleted. The setup's research speed, random heroes and random events stay.
    void Reset();

    /// Deletes the carried groups and heroes.
    void ClearCarriedUnits();

    /// Stores the difficulty of the levels to come; a new one is applied again to the empires of a running level,
    /// and the pods of its ships recompute themselves from their inventions.
    void SetDifficulty(int difficulty);

    bool HasNextLevel() const { return !m_NextLevelName.IsEmpty(); }
    /// The file of the level of that name: "game_inf/Levels/<name>/level.inf".
    static CString LevelFileOf(const CString& name);
    /// Whether LevelFileOf names a level that is there by one plain folder name: no separator of either kind, no
    /// colon, no control character, no leading dot. The name may come from a save.
    static bool IsPlayableLevelName(const CString& name);
    bool CanStartNextLevel() const { return IsPlayableLevelName(m_NextLevelName); }

    /// What the transfer between two missions offers: the carried groups in their order, and the carried heroes
    /// that are no main heroes, who always come.
    enum eTransferKind : int
    {
        TRANSFER_SQUAD = 0,
        TRANSFER_HERO = 1,
        TRANSFER_END = 2,
    };
    int CountTransferEntries(int kind) const;
    int CountSelected(int kind) const;
    /// Deselects a selected entry, or selects one while its kind has fewer selected than its limit. False when
    /// nothing changed: an index outside the entries, the limit reached, or no transfer under way.
    bool ToggleTransferEntry(int kind, int index);
    /// Each kind has as many selected as its limit, or every entry that there is.
    bool MayEndTransfer() const;
    /// Once per transfer: the game starts the next level with the selected units, in a network session at the next
    /// tick of the game clock, otherwise at the game's next exit check.
    void ScheduleTransferEnd();
    /// The next level's directory below game_inf/Levels. A name that holds a folder or a way up, which would reach
    /// outside that folder, leaves no next level, with a line in the script log naming where it came from.
    void SetNextLevelName(const CString& name, std::string_view source);

    /// At the end of a won level, while its world still exists: the own empire's groups and heroes, its research
    /// points, and the research state of every empire's inventions go on to the next level. Inventions of empires
    /// that this level lacks stay as an earlier level stored them.
    void StoreLevelEnd();
    /// Starts the level named by NextLevelName with the carried units.
    void StartNextLevel();
    /// Starts the current level again with the carried units.
    void RestartLevel();

    /// Builds the carried groups that the player chose in the solar system PlayerSolarSystem around PlayerStartPos,
    /// and the chosen and main heroes. Restoring leaves the records, so that a restart restores them again.
    void RestoreCarriedUnits();
    /// Gives every empire of the level the carried research state of its inventions.
    void RestoreCarriedInventions();

    /// A group with ships that is neither a military base nor deployed is carried; others are not.
    void AddCarriedGroup(const cGroup& group);
    /// A hero outside its empire's pool is carried.
    void AddCarriedHero(const cHero& hero);

    /// The record of a live group, as carried groups and slots keep it. Writes its lines to the script run log.
    static std::unique_ptr<cGroupHolder> SaveGroup(const cGroup& group);

    /// Appends a copy to SavedVariables; the copy is returned.
    cScriptVariable& AddSavedVariable(const cScriptVariable& variable);

    /// One more than the highest slot number, at least 1.
    int GetNextFreeSlotNumber() const;
    /// The slot of that number, or null.
    cSystemSlot* FindSlot(int number) const;
    /// The slot of that number, appended empty when there is none.
    cSystemSlot& TakeSlot(int number);
    /// Fills the slot from the solar system of that identifier. Answers how many objects it looked at.
    size_t SaveSystemToSlot(int slot, const CString& systemName);
    /// Restores the slot into the solar system of that identifier; a missing slot is only announced.
    void LoadSystemFromSlot(int slot, const CString& systemName, bool start);

    /// The first live product of the class or a subclass under that identifier, in any case; null when there is none.
    template <class T> static T* FindProductByStringID(const CString& id)
    {
        for (T& product : ProductsNamed<T>(id))
            if (product.IsAlive())
                return &product;
        return nullptr;
    }

    /// The campaign section of a saved game: the fields below in their order.
    void Save(cByteWriter& writer) const;
    /// Replaces the fields with those of a section written by a program of that save version; a field that an older
    /// version lacked keeps its value. A damaged section changes nothing: it throws cException, and the reader names
    /// the file.
    /// Reads a section into a holder of its own and throws what Load would; the running holder and the identifier
    /// counters stay as they are.
    static void CheckSection(cByteReader& reader, int version);
    void Load(cByteReader& reader, int version);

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
    bool m_TransferShown = false;        ///< From the end of a won mission to the start of the next. Not saved.
    bool m_TransferEndScheduled = false; ///< The transfer's end has been asked for once.
    bool m_AIControllOff = false;        ///< The computer player does nothing while it is set.
    int m_CarriedResearchPoints = 0;
    int m_ResearchLimit = 0; ///< -1 for none.
    int m_ResearchSpeed = 1; ///< A research tick's progress times 4 for 0, 2 for 1, 1 otherwise.
    bool m_RandomHeroes = true;
    CString m_PlayerSolarSystem; ///< Where carried groups arrive.
    tVec3<float> m_PlayerStartPos{0, 0, 0};
    std::vector<std::unique_ptr<cGroupHolder>> m_CarriedGroups;
    std::vector<std::unique_ptr<cHeroHolder>> m_CarriedHeroes;
    std::vector<cScriptVariable> m_SavedVariables;
    std::vector<CString> m_ReservedTexts; ///< Kept and saved.
    int m_GameMode = 2;                   ///< Of the level that ended last.
    std::vector<std::unique_ptr<cInventionHolder>> m_CarriedInventions;
    std::vector<std::unique_ptr<cSystemSlot>> m_Slots; ///< In the order of creation; numbers are unique.
    int m_RandomEvents = 1;
    int m_PauseMode = 0;
    /// Chapters that the help screen lists: production and research from the start, spying once a mission opens it.
    bool m_HelpChapters[HELP_CHAPTER_COUNT] = {false, true, true};
    float m_CampaignTime = 0; ///< Game time since the last Reset.

private:
    void ReadSection(cByteReader& reader, int version);
    void StoreCarriedInventions();
};
