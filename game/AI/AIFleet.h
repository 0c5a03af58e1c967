#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Vec3.h"
#include "game/AI/AIWeaponFlags.h"

#include <vector>

class cAIEmpire;
class cAIGroup;
class cEmpire;
class cGroup;
class cSolarSystem;
class cJumpNode;
class cPlanet;
class cSavedLinks;
class cSpaceEntity;
class cSpy;
class cSpyMission;

/// The computer player's lead of several groups of one empire as one force: their joint mode, what they guard, how
/// they attack, their formation and the kinds of weapon among them. It steers each member through the member's
/// cAIGroup. Its empire's cAIEmpire owns it and saves it inside its own block.
class cAIFleet : public cProduct
{
    DECLARE_PRODUCT(cAIFleet, cProduct, 132);

    /// The fleet's modes; 1 and 2 are asked for but kept as MODE_ATTACK.
    enum eMode : int
    {
        MODE_IDLE = 0,
        MODE_HOLD = 3,
        MODE_ATTACK = 4, ///< Runs the attack mode's handler.
        MODE_SPY = 5,
        MODE_JUMP = 6,
        MODE_SCOUT = 7,
        MODE_MINES = 8,
    };

    /// How the fleet attacks in MODE_ATTACK.
    enum eAttackMode : int
    {
        ATTACK_KAMIKAZE = 0,
        ATTACK_PLANETS = 1, ///< The same, and the fleet attacks planets.
        ATTACK_NONE = 2,
        ATTACK_RAID = 3,
    };

    /// The kinds of weapon of a group: the cached summary of its system's list, or a fresh one for a group that is
    /// not listed.
    static cAIWeaponFlags SummaryOf(const cGroup& group);

    /// For the factory; it takes no identifier.
    cAIFleet();

    /// For a fleet that the empire's computer player forms or loads; it takes a new identifier.
    explicit cAIFleet(cAIEmpire* ai);

    ~cAIFleet() override;

    /// The fleet itself reads no parameters.
    void ReadInstanceParameters(const cIASection&) override {}

    bool IsSavedIndependently() const override { return false; }

    /// A fleet that the computer player has just formed: mode 4, its ticks, and its wait from seconds to ticks.
    void Start();

    /// After a load: the handlers of the loaded modes, and the ticks. A member that does not name the fleet as its
    /// own is let go, and each member's group tells the fleet of its end through one subscription.
    void Startup() override;

    /// Of a group, only the end of a member; of another entity, only the end of the guarded one.
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;

    /// Whether the member is among those the fleet leads.
    bool Leads(const cAIGroup& member) const;

    /// Offsets of the formation around the flagship, by the owner's race and a group's class size (1 to 4); empty for
    /// a race above 3.
    const std::vector<tVec3<float>>& GetFormationOffsets(int raceID, int classSize) const;

    /// Modes 1 and 2 are kept as 4; a value outside 0 to 8 changes nothing. A fleet led by a spy keeps to spying
    /// and one led by a mine deployer to mine laying, except while it jumps.
    void SetMode(int mode);

    /// Selects the handler of attack mode 0 to 3, then the mode's handler again.
    void SetAttackMode(int attackMode);

    /// Guards the entity, or nothing; the fleet forgets an entity that dies or changes.
    void SetGuardedEntity(cSpaceEntity* entity);

    /// A group joins: the fleet measures its radius again, may take a new flagship, and adds the group's weapons.
    void AddGroup(cAIGroup* member);

    /// A member leaves: the fleet measures its radius again and may choose another flagship.
    void RemoveGroup(cAIGroup* member);

    /// Every member leaves, free for the empire's computer player to take into another fleet.
    void RemoveAllGroups();

    // Ticks on the channel of the game's difficulty.
    uint32_t Refresh();
    uint32_t RareRefresh();

    // The mode handlers.
    void KamikazeAttackMode();
    void DiverzansAttackMode();
    void JumpMode();
    void InScoutMode();
    void InSpyMode();
    void DeployMine();

    /// Moves the flagship to a free spot and the other members to their places around it, once in a fleet's life.
    void MoveToFormation();

    /// An exit of `current` towards another system, never twice from the same system; null when none.
    cJumpNode* SeekSolarSystem(const cSolarSystem* target, const cSolarSystem* current, const cJumpNode* last);
    /// The same, preferring exits near the group.
    cJumpNode* SeekEmpireSolarSystem(const cEmpire* empire, const cSolarSystem* current, const cJumpNode* last,
                                     const cGroup& group);

    /// Whether its empire is led by the computer now.
    bool IsActive() const;

    /// What the fleet acts on beyond its record: the solar systems that its searches have left from, and the index
    /// of its last spy mission in the mission server, -1 for none. Loading throws cException for damaged data.
    void SaveSearches(cByteWriter& writer) const;
    void LoadSearches(cByteReader& reader);

    std::vector<cAIGroup*> m_AIGroupsArray;     ///< Saved; the members' records, in the order in which they joined.
    cAIEmpire* m_AI = nullptr;                  ///< Saved.
    int m_Mode = 0;                             ///< Saved; 0 to 8.
    int m_AttackMode = 0;                       ///< Saved; 0 to 3.
    bool m_PatrolMode = true;                   ///< Saved for data; the fleet does not read it.
    bool m_PatrolIrany = false;                 ///< Saved for data.
    int m_PatrolNr = 0;                         ///< Saved for data.
    cSpaceEntity* m_GuardedEntity = nullptr;    ///< Saved; it guards it, or in a raid attacks it.
    cJumpNode* m_TargetJumpNode = nullptr;      ///< Saved.
    cJumpNode* m_LastTargetJumpNode = nullptr;  ///< Saved.
    tVec3<float> m_GuardedPos{0, 0, 0};         ///< Saved.
    bool m_InMoveToGuardPos = false;            ///< Saved.
    float m_GuardedDistance = 2000;             ///< Saved; the fleet's radius.
    std::vector<tVec3<float>> m_PatrolPosArray; ///< Saved for data; never filled.
    CString m_Name;                             ///< Saved.
    int m_AIWaitTimeBeforeFirstAttack = 0;      ///< Saved; ticks of the fleet's timer.
    float m_ScoutDistance = 2000;               ///< Saved.
    cPlanet* m_TargetPlanet = nullptr;          ///< Saved for data; nothing sets it.
    cGroup* m_FlagShip = nullptr;               ///< Saved; the member of the largest class size.
    bool m_FormationComplet = false;            ///< Saved; it has formed up once.
    bool m_Diverzans = false;                   ///< Saved; a raiding fleet.
    bool m_Scout = false;                       ///< Saved.
    int m_DeployMineToJumpnode = 0;             ///< Saved for data.
    bool m_FlagshipInFormation = false;         ///< Saved.
    bool m_Spy = false;                         ///< Saved.
    bool m_MineDeployer = false;                ///< Saved.
    bool m_InMoveToMineLayerPos = false;        ///< Saved.
    bool m_StartDeployMine = false;             ///< Saved.
    int m_DeployMinePhase = 0;                  ///< Saved for data.
    bool m_PlanetAttacker = false;              ///< Saved.
    // The kinds of weapon of every group that ever joined; a group that leaves takes nothing away.
    bool m_IsCannon = false;
    bool m_IsTurret = false;
    bool m_IsBlaster = false;
    bool m_IsMissile = false;
    bool m_CanKill = false;
    bool m_HasWeapon = false;
    bool m_Mennek = false; ///< Saved; the jump mode's state.

    // Not saved.
    cSpaceEntity* m_SeenEnemy = nullptr;    ///< An enemy group or planet that the last refresh found near.
    std::vector<int> m_VisitedSolarSystems; ///< From which its searches have looked for an exit.
    const cSpyMission* m_LastSpyMission = nullptr;

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    using tHandler = void (cAIFleet::*)();

    void OnGuardedEntityDeath();
    void OnGroupDeath(cRoot* member);
    void FillFormationOffsets();
    /// The members' groups, each naming its member, and the guarded entity, whose change and end the fleet hears of.
    cSavedLinks SavedLinks() const;
    bool LeadsGroup(const cGroup& group) const;
    void MeasureMembers();
    void RegisterTicks();
    void RunAttackHandler();
    /// The point above `position` at the height at which raids cruise.
    static tVec3<float> Lifted(tVec3<float> position);
    bool SearchThreats();
    void ApplyKindModes();
    void SelectHandlers();
    /// False when the system was searched from before; otherwise it is marked so.
    bool MarkVisited(const cSolarSystem* system);
    void ChooseExitOrPlanet(cGroup& first, bool& done, bool& seenSpy);
    void ApproachEnemyPlanet(cGroup& first);
    void ChooseExit(cGroup& first);
    void GoThroughJumpNode(bool& done, bool& seenSpy, bool& seenMineLayer);
    bool FindKamikazeTargets(cSpaceEntity* best[3], const cSolarSystem*& system);
    void AttackWith(cGroup& group, cSpaceEntity* const best[3]);
    void TidyTargetList(cGroup& group, int listIndex);
    static void ReorderTargets(cGroup& group, tArray<cSpaceEntity*>& list, bool preferSmaller);
    void RaidWith(cGroup& group, cAIGroup& member, class cRndSelect& select, bool& busy);
    void ChooseMinePlace(cGroup& group);
    /// Sends exposed and recovering spies to a refuge; true when any went.
    bool WithdrawSpies();
    /// A spy that asks for a mission: one it ran succeeded, its group stands still, or its work is over.
    static bool IsFreeForMission(const cGroup& group, const cSpy& spy);
    const cSpyMission* ChooseSpyMission(const cGroup& group, const cSpy& spy, cRndSelect& select) const;
    cSpaceEntity* ChooseSpyTarget(const cGroup& group, int targetType, cRndSelect& select) const;

    tHandler m_ModeHandler = nullptr;
    tHandler m_AttackModeHandler = nullptr;

    /// Race groups 0 and 1 share a set; 2 and 3 have one each. One list per class size 1 to 4.
    static constexpr int FORMATION_SETS = 3;
    static constexpr int CLASS_SIZES = 4;
    std::vector<tVec3<float>> m_FormationOffsets[FORMATION_SETS][CLASS_SIZES];
};
