#pragma once

#include "COMMON/Factory/Product.h"
#include "game/AI/AISuggestion.h"

#include <array>
#include <memory>
#include <vector>

class cAIFleet;
class cEmpire;
class cGroup;
class cIASection;
class cInvention;
class cPlanet;
class cRace;
class cRndSelect;
class cSavedLinks;
class cSolarSystem;
class cSpaceEntity;

/// The computer player of one empire: its mode and attack mode, whom it attacks and what it guards or occupies, the
/// waits before its first attack, its count of units by role, its fleets and its suggestions for research,
/// production and spy missions. Every real empire owns one, a person's too, and saves it inside its own block; it
/// acts only while its empire is led by the computer, with AIControlOn set and the level's AIControllOff clear.
///
/// It works in three ticks on game time: every five seconds it counts down its waits, counts its units and looks
/// after its planets' taxes and production; every second it conducts diplomacy, scraps doomed lone ships and forms
/// and tidies its fleets, and then places new heroes and chooses research.
class cAIEmpire : public cProduct
{
    DECLARE_PRODUCT(cAIEmpire, cProduct, 131);

    /// The modes of the empire's strategy.
    enum eMode : int
    {
        MODE_NONE = 0, ///< Not a real computer empire.
        MODE_GUARD = 1,
        MODE_OCCUPY = 3,
        MODE_OCCUPANCY = 4,
        MODE_ATTACK = 5,
        MODE_NO_GUARD_SYSTEM = 6, ///< What guarding falls back to when there is no system to guard.
    };

    /// The number of the values of FastSelectionGroup whose groups are counted.
    static constexpr int GROUP_COUNT_KINDS = 5;

    /// Takes its attack mode from the game's difficulty.
    cAIEmpire();
    ~cAIEmpire() override;

    bool IsSavedIndependently() const override { return false; }

    void SetOwnerEmpire(cEmpire* empire) { m_OwnerEmpire = empire; }
    cEmpire* GetOwnerEmpire() const { return m_OwnerEmpire; }

    const std::vector<tProductPtr<cAIFleet>>& GetFleets() const { return m_Fleets; }

    /// The file of the suggestions of that name ("standard", "occupancy") for a race's computer player.
    static CString ResearchListFile(const CString& race, const CString& list);

    /// Reads every list of suggestions that the empire's computer player may take (those that are there): its own,
    /// the occupancy list of its race (`race`, which a revived empire has not bound yet), and with `levelLists` those
    /// that a session draws from for a level's start. A fault that one shows throws, naming its file, where the
    /// computer player would meet it in play.
    static void RequireResearchLists(const cEmpire& empire, const cRace* race, const std::vector<CString>* levelLists);

    /// The type names of merchants and diplomats, in any case.
    static bool IsMerchantType(const CString& typeName);
    static bool IsDiplomatType(const CString& typeName);

    // Life cycle.

    /// The waits before the first attack, the diplomacy switch, the wanted mode with its target names and the
    /// research settings, from the "AISettings" section of the empire's level entry.
    void ReadInstanceParameters(const cIASection& section) override;

    /// When the empire's scenario starts: takes up the wanted mode, counts the units, reads the suggestions and
    /// starts the ticks.
    void Activate();

    /// After a load, once the pointers are bound: the fleets and the ticks start again, and the suggestions find
    /// their inventions.
    void Startup() override;

    /// After a load: binds the saved pointers of the object and of its fleets.
    void ResolveReferences();

    /// Of the guarded-entity subscriptions, only the one on the guarded entity.
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;

    /// Whether the computer leads the empire now; every tick but the empire's log lines asks it.
    bool IsActive() const;

    // Modes and targets.

    /// Mode 1 forgets the empire to attack; any other mode picks one among the real empires at war with this one.
    void SetMode(int mode);
    void SetAttackMode(int attackMode);
    void SetGuardedEntity(cSpaceEntity* entity);

    // What the ticks call, public for the scripts and commands that call them too.

    /// Recounts the units by role, leaving `skip` out, and subscribes to the death of every other own group.
    void CountUnits(cGroup* skip);

    /// Gives every group that waits for a role one: a mode for special groups, a fleet for the others.
    void CreateFleets();

    /// Disbands empty fleets, takes fleet groups out of refilling, and keeps the mode's targets valid.
    void FleetSettings();

    /// Gives each hero waiting in the pool a post that fits its skills.
    void AssignNewHeroes();
    cPlanet* FindPlanetForHero() const;
    /// The first own armed group of that kind without a hero, or null.
    cGroup* FindGroupForHero(cKindToken kind) const;

    /// Reads the suggestion file that ResearchList names, then completes what the free research points allow.
    void ReadSuggestions();

    /// Spends CompletedResearchPoints on the research suggestions.
    void CompleteResearch();

    /// Starts the first affordable suggestion when nothing is under research.
    void ResearchSettings();

    /// Taxes, production capacity and the production choice of the own planets.
    void PlanetSettings();

    /// What one planet produces next, given the expected expenses and the income.
    void ProductionSettings(cPlanet& planet, float expenses, float income);

    /// Keeps the production subscription on the planet exactly while `owner` is this object's computer-led empire.
    void WatchPlanetProduction(cPlanet& planet, const cEmpire* owner);

    /// Returns the empire's refilling groups to their modes.
    void ResumeRefillingGroups();
    /// Returns one refilling group to the mode it had before, to fight as it would.
    void ResumeFromRefill(cGroup& group);

    // Ticks.
    uint32_t Refresh();
    uint32_t RareRefresh();
    uint32_t ResearchRefresh();

    // Event handlers, saved by name with the subscriptions.
    void OnEntityDeath(cRoot* group);
    void OnProductionFinished(cRoot* product);
    void OnGuardedEntityDeath();

    std::vector<cAISuggestion> m_ResearchSuggestions;
    std::vector<cAISuggestion> m_ProduceSuggestions;
    std::vector<cAISuggestion> m_SpyMissionSuggestions;
    std::array<int, GROUP_COUNT_KINDS> m_GroupCounts{};

    int m_Mode = MODE_ATTACK;                  ///< Saved.
    int m_AttackMode = 0;                      ///< Saved; watchful, normal or kamikaze.
    bool m_InStoryAIMode = false;              ///< Saved.
    bool m_EnableDiplomatic = false;           ///< Saved.
    cSpaceEntity* m_GuardedEntity = nullptr;   ///< Saved; change it through SetGuardedEntity.
    cSolarSystem* m_GuardSystem = nullptr;     ///< Saved.
    cSolarSystem* m_OccupancySystem = nullptr; ///< Saved.
    cEmpire* m_KillEmpire = nullptr;           ///< Saved; the empire to attack.
    int m_JumpNodeSignallerNr = 0;             ///< Saved.
    int m_JumpNodeInhibitorNr = 0;             ///< Saved.
    int m_ColonyKatNr = 0;                     ///< Saved.
    // What the count of units found, saved.
    bool m_FighterShip = false;
    bool m_MerchantShip = false;
    bool m_SpyShip = false;
    bool m_ColonyShip = false;
    bool m_MiningShip = false;
    bool m_MineLayerShip = false;
    bool m_WreckRecycler = false;
    bool m_DiplomatShip = false;
    bool m_ScoutFleet = false;          ///< Saved.
    bool m_FighterFleet = false;        ///< Saved.
    bool m_ProduceFighterFleet = false; ///< Saved.
    int m_FighterFleetSize = 2;         ///< Saved; the class size that counts as a fighter.
    bool m_Colonyze = false;            ///< Saved.
    bool m_Mining = false;              ///< Saved.
    int m_FleetCounter = 0;             ///< Saved; fleets made so far.
    bool m_Wrecking = false;            ///< Saved.
    int m_OwnPlanetNr = 0;              ///< Saved.
    bool m_ForceProduction = false;     ///< Saved.
    bool m_MoraleCheat = true;          ///< Saved.
    // Seconds of game time before the first attack, by attack mode, and the one in force; saved.
    int m_AIWaitTimeBeforeFirstAttackWatchful = 0;
    int m_AIWaitTimeBeforeFirstAttackNormal = 0;
    int m_AIWaitTimeBeforeFirstAttackKamikaze = 0;
    int m_AIWaitTimeBeforeFirstAttack = 0;
    bool m_Researching = false;          ///< Saved.
    float m_CompletedResearchPoints = 0; ///< Saved.
    CString m_ResearchList;              ///< Saved; the file of the suggestions.
    CString m_GuardSystemName;           ///< Saved; names from the settings.
    CString m_OccupancySystemName;
    CString m_KillEmpireName;
    int m_WantMode = MODE_ATTACK; ///< Saved; the mode that the settings ask for.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The fleets, the group counts and the three suggestion lists.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    /// The guarded entity, whose end the empire hears of.
    cSavedLinks SavedLinks() const;
    void SaveSuggestions(cByteWriter& writer, const std::vector<cAISuggestion>& list, bool withInvention) const;
    static std::vector<cAISuggestion> LoadSuggestions(cByteReader& reader, bool withInvention);

    void RegisterTicks();
    void DropSubscriptions();

    // Parts of the ticks.
    void CountDownWaits();
    void ConductDiplomacy();
    void ScrapDoomedLoneShips();
    void DisbandEmptyFleets();
    void DropLostKillEmpire();
    void ChooseKillEmpire();
    void ChooseOccupancySystem();

    // Parts of the fleet creation.
    cAIFleet& NewFleet(const char* nameFormat);
    bool GiveSpecialMode(cGroup& group);
    void PlaceFightingGroup(cGroup& group, cAIFleet*& generalFleet, bool& planetAttackerExists);
    cAIFleet* FindFleetFor(cGroup& group);
    void SetFleetWait(cAIFleet& fleet) const;

    // Parts of the research.
    void RemoveResearched();
    void Complete(cInvention& invention);
    bool IsAllowedAtDifficulty(const cAISuggestion& suggestion) const;

    // Parts of the planet settings.
    float ExpectedIncome() const;
    /// Which systems hold a free planet that the empire may settle; adds the upkeep of the own queues meanwhile.
    std::vector<bool> FindColonisableSystems(size_t systems, float& expenses) const;
    /// Mining and Colonyze for the planets of one system.
    void ReadSystemFlags(int systemID, const std::vector<bool>& colonisable);
    /// Moves the planet's tax by a step as the treasury and the budget ask.
    void SetPlanetTax(cPlanet& planet, float expenses, float income);

    // Parts of the production choice.
    void RefillGroups(cPlanet& planet, float& expenses, float refillRadiusSq);
    void ChooseNewProduction(cPlanet& planet, float expenses, float income);
    /// Logs why, when the suggestion may not be produced here now.
    bool IsSuggestionRejected(const cPlanet& planet, const cAISuggestion& entry, bool done, float expenses,
                              float income) const;
    /// A coloniser that the empire may colonise with scraps a group of its kind when that kind is at its limit.
    void MakeRoomForColoniser(const cPlanet& planet, const cInvention& invention, float expenses, float income);
    /// Chooses a merchant, mining base, coloniser, wreck recycler or diplomat by rule; true if it is one.
    bool ChooseSpecialShip(const cPlanet& planet, cInvention& invention, cInvention*& chosen);
    void OfferShip(const cPlanet& planet, const cAISuggestion& entry, float expenses, float income, cRndSelect& select,
                   cInvention*& chosen);
    /// A light combat ship for a planet under attack, and how many of it to queue.
    cInvention* ChooseInBattle(cPlanet& planet, int& ships);
    /// Queues the choice, a full group of a ship out of battle, or else a fallback by the planet's population.
    void QueueChoice(cPlanet& planet, cInvention* chosen, int ships);
    void QueueFallback(cPlanet& planet);
    void ScrapGroupOfKind(int fastSelectionGroup);
    /// Books the group's worth as income, with that line in the network log, and destroys its ships; the group is
    /// gone afterwards.
    void ScrapGroup(cGroup& group, const char* bookingLine);

    cInvention* FindOwnInvention(const CString& stringID) const;

    /// Appends an entry to the end of the planet's queue.
    static void AppendProduction(cPlanet& planet, int number, cGroup* targetGroup, cInvention& invention);

    cEmpire* m_OwnerEmpire = nullptr; ///< Not saved; the empire gives it.
    std::vector<tProductPtr<cAIFleet>> m_Fleets;
};
