#pragma once

#include "game/Entities/Core/Entity.h"

#include "COMMON/Factory/Product.h"
#include "game/EntityAssistantClasses/ModifierValues.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class cAIEmpire;
class cEmpireStatistics;
class cInvention;
class cRace;
class cResearch;

/// The type definition of an empire; it adds nothing to an entity's.
class cBaseEmpire : public cBaseEntity
{
};

/// Relations between two empires. A smaller code is a worse relation; every empire is allied with itself.
enum eRelation : int
{
    RELATION_WAR = 0,
    RELATION_NEUTRAL = 1,
    RELATION_ALLIANCE = 2,
};

/// Who leads an empire. A real empire is led by a player, human or computer.
enum eEmpireState : int
{
    EMPIRE_STATE_NONE = 0, ///< The ownerless empire, and empty seats of a network game.
    EMPIRE_STATE_INDEPENDENT = 1,
    EMPIRE_STATE_HUMAN = 2,
    EMPIRE_STATE_COMPUTER = 3,
};

/// Where money comes from or goes to; the index of the per-category totals.
enum eMoneyCategory : int
{
    MONEY_PLANET_TAXES = 0,
    MONEY_SHIP_EARNINGS = 1,
    MONEY_RECYCLING = 2,
    MONEY_TRADE = 3,
    MONEY_DIPLOMATS = 4,
    MONEY_SPIES = 5,
    MONEY_CONTINUOUS_INCOME = 6,
    MONEY_OTHER = 7,
    MONEY_SHIP_UPKEEP = 8,
    MONEY_HERO_UPKEEP = 9,
    MONEY_BUILDING_UPKEEP = 10,
    MONEY_PRODUCTION = 11,
    MONEY_RESEARCH = 12,
    MONEY_CATEGORY_COUNT = 13,
};

/// One side of the game: the human player, a computer player, an independent power, or the ownerless empire that
/// holds what nobody has taken. It keeps the treasury and its books, research points, upkeep, its relations towards
/// every other empire, group limits, colour and logo and its difficulty factors, and owns its research queue, its
/// statistics and, when a computer leads it, its computer player. Per-empire arrays are indexed by EmpireID, the
/// empire's place in the world's list, and are never read past their end.
class cEmpire : public cEntity
{
    DECLARE_PRODUCT(cEmpire, cEntity, 11);
    using cDefinition = cBaseEmpire;

    /// One entry for each pod type of the pod server.
    static constexpr int BEST_INVENTION_COUNT = 187;

    /// Money that production and research leave in the treasury.
    static constexpr float PRODUCTION_RESERVE = 30.0F;

    cEmpire();
    ~cEmpire() override;

    // Life cycle.
    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    /// The state that an empire's section of a level gives it: computer-led when "IsRealEmpire", independent when
    /// only "IsRealEmpireOrIndependent", otherwise none, the ownerless empire's.
    static int StateOfSection(const cIASection& section);

    /// What an empire's section of a level sets of the empire itself, read as its start reads it, before any world
    /// is there: throws for an item that is missing or does not read. An item that is absent and may be is empty.
    struct cSectionValues
    {
        float m_Money = 0.0F;
        CString m_Logo;
        CString m_LogoModel;
        CString m_Flare;
        int m_State = EMPIRE_STATE_NONE;
        CString m_Race;
        int m_Color = 0;
        std::vector<CString> m_Neutral;
        std::vector<CString> m_Allied;
        std::optional<bool> m_RandomEmpire;
        std::optional<bool> m_CanSeeInfo;
        std::optional<int> m_StartResearchPoints;
        std::optional<int> m_StartResearchPointsAdd;
        /// "MaxShipGroupNr", "MaxSpyGroupNr", "MaxSpecialGroupNr" and "MaxSpecial2GroupNr", in that order.
        std::array<int, 4> m_MaxGroupNrs{};
        std::optional<bool> m_AIControlOn;
        std::optional<bool> m_SeenOnEmpireInfoScreen;
    };
    static cSectionValues ReadSection(const cIASection& section);
    /// Also binds the computer player's saved pointers.
    void ResolveReferences() override;
    void Startup() override;
    void FinishCreation() override;
    void StartScenario() override;

    /// The empire with state 0 that is no empty seat: the default owner of owned entities, the free planets' owner
    /// and the neutral side. Recorded for the current world by SetEmpireID; null before any is recorded.
    static cEmpire* GetOwnerlessEmpire();

    /// Whether this is the empire that GetOwnerlessEmpire finds, without looking it up.
    bool IsOwnerless() const;

    /// Forgets the recorded ownerless empire, for a new world.
    static void ResetOwnerlessEmpire();

    // State and difficulty.
    bool IsRealEmpire() const { return m_EmpireState == EMPIRE_STATE_HUMAN || m_EmpireState == EMPIRE_STATE_COMPUTER; }
    bool IsRealEmpireOrIndependent() const { return m_EmpireState >= EMPIRE_STATE_INDEPENDENT && m_EmpireState <= 3; }
    bool IsHumanPlayer() const { return m_EmpireState == EMPIRE_STATE_HUMAN; }
    bool IsComputerPlayer() const { return m_EmpireState == EMPIRE_STATE_COMPUTER; }
    bool IsIndependent() const { return m_EmpireState == EMPIRE_STATE_INDEPENDENT; }

    /// Also sets AIControlOn (true exactly for a computer player) and reads the difficulty factors again. When that
    /// gives another damage factor, the damage that the empire's technologies took from the tables and the shots of
    /// its weapons take the new one: an empire's weapons carry the factor of whoever leads it, also where the level
    /// read its tables while a player held the seat that the computer then takes.
    void SetEmpireState(int state);

    /// Reads the factors of the game's difficulty from game_inf/difficulty.inf: "Difficulty_<n>" for a human
    /// player, "AI_<n>" for every other empire. A missing file, section or key keeps the factors.
    void ApplyDifficulty();

    /// Records the index; a state-0 empire that is no empty seat becomes the ownerless empire.
    void SetEmpireID(int id);

    /// The world's race at RaceID, or null when the index is outside the list.
    cRace* GetRace() const;

    /// Changes the research-point store (-1 is unlimited and stays so), never below 0; a positive amount also counts
    /// as gained and, while nothing is under research, starts the next queued research.
    void AddResearchPoints(float points);

    /// At least 1: how many of the "TechnicalLevels" thresholds the research of the researched inventions exceeds.
    float GetTechLevel() const;

    /// The best researched invention of each global pod type, and the empire's modifier table summed from them.
    void RebuildBestInventions();

    /// Fills ProductionInventions once, in production order.
    void BuildProductionList();

    bool HasDeployedJumpNodeSignaller() const;
    bool HasGroupsInCombat() const;
    /// How many groups of a fast-selection category (1 warships, 2 special ships, 3 spies, 4 the second special kind)
    /// the empire may have at once; NO_GROUP_LIMIT for any other category.
    int GetGroupLimit(int category) const;
    static constexpr int NO_GROUP_LIMIT = 99999;
    /// Whether a live, shown group of the empire that the computer player's manager lists has an enemy in its radar
    /// range; the calm music rises to its alert level on it.
    bool IsEnemyInRadarRange() const;

    /// The empire's own invention of that identifier, or null.
    cInvention* FindInventionOfEmpire(const CString& stringID) const;

    float GetModifier(int type) const;

    // Diplomacy.
    /// NEUTRAL for an empire outside the arrays.
    int GetRelation(const cEmpire& other) const;
    int GetWantedRelation(const cEmpire& other) const;

    /// Changes the relation on both sides. War with the ownerless empire is refused. Unless silent, the local player
    /// hears of a change between it and another real empire.
    void SetRelation(cEmpire& other, int relation, bool silent);

    /// Changes only this empire's wish.
    void SetWantedRelation(cEmpire& other, int relation, bool silent);

    /// One side only; keeps AlliesArray in step.
    void StoreRelation(int empireIndex, int relation);

    /// Applies the level's neutral and allied names once, and makes peace with the ownerless empire.
    void ApplyRelationSettings();

    bool IsKnownRealEmpire() const;

    /// Whether the local player may see this empire's information.
    bool CanSeeInfoOf() const;

    // Money.
    /// Books a gain (scaled by DifficultyTAX except for diplomats) or a cost. A gain reaches the treasury at the end
    /// of the period unless immediate; a cost leaves it at once.
    void AddMoney(float amount, int category, bool immediate);

    /// Production and research keep a reserve of 30; other costs may take everything.
    bool CanAfford(float price, int category) const;

    CString GetUpkeepColorCode() const;
    CString GetUpkeepShortfallText() const;

    /// What the last closed period spent in a cost category, rounded, as the money displays show it. A refund
    /// offsets the costs of its own kind but never turns them into a negative cost.
    int GetPeriodCost(int category) const;
    /// What the last closed period earned in an income category, rounded, as the money displays show it. Money
    /// taken away under it, as by another empire's spy, offsets the earnings but never makes them negative.
    int GetPeriodIncome(int category) const;
    /// The last closed period's income, of every category but the diplomats', and its costs, each category as above.
    /// Wide enough that categories held at the ends of a whole number's range add up without wrapping.
    int64_t GetPeriodIncomeTotal() const;
    int64_t GetPeriodCostTotal() const;

    // Ticks, on game time: once a second and every ten seconds.
    uint32_t Refresh();
    uint32_t RareRefresh();

    cEmpireStatistics& GetStatistics() { return *m_Statistics; }
    const cEmpireStatistics& GetStatistics() const { return *m_Statistics; }
    cResearch* GetResearch() const { return m_Research.get(); }
    /// The computer player of a real empire, or null.
    cAIEmpire* GetAIEmpire() const { return m_AIEmpire.get(); }

    // Saved members.
    bool m_AIControlOn = false;
    int m_EmpireID = -1;
    int m_RaceID = 0;
    int m_EmpireState = EMPIRE_STATE_NONE;
    float m_ResearchCapacity = 0.0F;
    float m_ResearchPoints = 0.0F; ///< -1 is unlimited.
    float m_SpentResearchPoints = 0.0F;
    float m_TraderRelation = 0.0F;
    bool m_CanSeeInfo = true;
    bool m_NoOwnForces = false;
    bool m_NoOwnForcesSign = false;
    bool m_NoEnemy = false;
    float m_Money = 0.0F;
    float m_Income = 0.0F;
    float m_TradersIncome = 0.0F;
    float m_DiplomatsIncome = 0.0F;
    float m_Expenditure = 0.0F;
    float m_NewIncome = 0.0F;  ///< Reaches Money at the end of the period.
    float m_NewIncome2 = 0.0F; ///< Reached Money at once.
    float m_NewExpenditure = 0.0F;
    CString m_FlareName;
    int m_Color = 0; ///< 0xAARRGGBB.
    float m_UpKeepHPPercentage = 100.0F;
    float m_UpKeepPercentage = 100.0F;
    float m_NeededUpkeep = 0.0F;
    float m_NeededUpkeepPlanet = 0.0F;
    float m_NeededUpkeepShip = 0.0F;
    float m_NeededUpkeepHero = 0.0F;
    float m_ContinousIncome = 0.0F; ///< Money per second.
    float m_OreMined = 0.0F;
    int m_StolenTechnologiesNumber = 0;
    std::vector<float> m_NewMoneyCategoryArray;
    std::vector<float> m_MoneyCategoryArray;
    std::vector<int> m_EmpireRelationArray;
    std::vector<int> m_EmpireRelationWantedArray;
    std::vector<int> m_AlliesArray; ///< The allied indices, ascending, its own among them.
    std::vector<uint8_t> m_EmpireKnowArray;
    std::vector<float> m_EmpireInfoTimeArray; ///< Seconds for which that empire may still see this one's information.
    std::vector<float> m_ResearchInfoLastSnapshotTimeArray;
    std::vector<cInvention*> m_BestInventions;
    int m_MaxShipGroupNr = 5;
    int m_MaxSpyGroupNr = 3;
    int m_MaxSpecialGroupNr = 5;
    int m_MaxSpecial2GroupNr = 5;
    std::vector<CString> m_NeutralNames;
    std::vector<CString> m_AlliedNames;
    CString m_LogoName;
    CString m_LogoModelName;
    bool m_HideNamesOnMapMode = false;
    bool m_SeenOnEmpireInfoScreen = true;
    bool m_LostMessageHasShown = false;
    bool m_AttackedBySpy = false;
    float m_DifficultyDamage = 1.0F;
    float m_DifficultyHP = 1.0F;
    float m_DifficultyRP = 1.0F;
    float m_DifficultyTAX = 1.0F;
    float m_DifficultySpyBonus = 0.0F;
    float m_NeededResearchMoney = 0.0F;
    float m_NeededProductionMoney = 0.0F;
    float m_NewNeededResearchMoney = 0.0F;
    float m_NewNeededProductionMoney = 0.0F;
    bool m_NoMoneyForResearch = false;
    bool m_NoMoneyForProduction = false;
    bool m_RandomEmpire = false; ///< No player's seat; exempt from defeat.
    bool m_OldPlayer = false;    ///< An empty seat that the network set-up took out of play.

    // Not saved.
    std::vector<cInvention*> m_ProductionInventions;
    cModifierValues m_Modifiers; ///< The empire's planets share its snapshot.
    int m_StartResearchPoints = -1;
    int m_StartResearchPointsAdd = -1;
    bool m_UpkeepShortfall = false;
    cInvention* m_DiplomatInvention = nullptr; ///< Chosen by diplomat missions.

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;
    uint32_t GetSyncChecksum() const override;

private:
    void RegisterTicks();
    void SizeEmpireArrays();
    void AddStartResearchPoints();
    void BindRace(const CString& raceName);
    /// The race that the network player of this empire's seat chose, or null.
    cRace* RaceOfSeat() const;
    tProductPtr<cAIEmpire> MakeComputerPlayer();
    void CountDownInfoTimes(float dt);
    void ReconcileRelations();
    void ShowShortfallMessage();
    void ChargeHeroUpkeep();
    void ChargeShipUpkeep();
    void ChargeBuildingUpkeep();
    void UpdateHullShare(float dt);
    void DecayShips();
    void CloseMoneyPeriod();
    void TestDefeat();
    void GrowTraderRelation();
    void ApplyRelationNames(std::vector<CString>& names, int relation);
    void FireChangedOnPlanetsAndGroups();
    /// The technologies' damage from the tables trades the previous damage factor for the present one, and the
    /// empire's weapons take their numbers again.
    void CarryDamageFactor(float previous);

    std::unique_ptr<cEmpireStatistics> m_Statistics;
    std::unique_ptr<cResearch> m_Research;
    tProductPtr<cAIEmpire> m_AIEmpire;
};
