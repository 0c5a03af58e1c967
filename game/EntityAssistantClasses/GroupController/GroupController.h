#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Vec3.h"
#include "game/EntityAssistantClasses/GroupController/MoveFlags.h"
#include "game/EntityAssistantClasses/GroupController/OrderKeys.h"

#include <array>
#include <cstdint>
#include <memory>

class cEntity;
class cEvent;
class cFormation;
class cGroup;
class cSavedLinks;
class cShip;
class cSpaceEntity;
class cSpyMission;

/// The order-taking half of a group of ships. Every cGroup owns one, made by its constructor and deleted by its
/// destructor; it is saved inside the group's record, never as a product of its own.
///
/// It holds the group's command (the mode, its target position and entity, and a target list for each kind of
/// weapon), the frame of the group's formation, and two ticks on the game-time server: once a second it steers the
/// group around obstacles, ten times a second (only while the command is not STOP) it turns the command into orders
/// for each ship.
///
/// Orders come through four families of operations: the senders wrap a command into a game message, so that every
/// machine executes it in the same network frame; the orders brief the group's computer-player record and then
/// execute; the executions change the state here and hand the command to the ships; the tests say whether the group
/// may carry a command out now.
class cGroupController : public cProduct
{
    DECLARE_PRODUCT(cGroupController, cProduct, 107);

    /// The group's command. The names are those that the entity information text prints.
    enum eCommandMode : int
    {
        STOP = 0,
        MOVE = 1,
        GUARD = 2,
        ATTACK = 3,
        REPAIR_RELOAD = 4, ///< A mode number only: no test accepts it.
        JUMP = 5,
        COLONISATION = 6,
        POPULATION_TRANSPORT = 7,
        MILITARY_BASE_DEPLOY = 8,
        MINING_STATION_DEPLOY = 9,
        INHIBITE_JUMP_NODE = 10,
        MINE_DEPLOY = 11,
        MINE_DEPLOY_POS = 12, ///< Never accepted, since the position test takes MOVE only.
        SPYING = 13,
        SIGNALLER_JUMP = 14,
        JUMP_NODE_APPROACH = 15,
        DIPLOMATIC_MISSION = 16,
    };
    static constexpr int COMMAND_MODE_COUNT = 17;

    /// Which ticks are registered.
    enum eTimerState : int
    {
        TIMERS_NONE = 0,
        TIMERS_RARE = 1, ///< RefreshRare alone works; Refresh is registered but idle.
        TIMERS_BOTH = 2, ///< RefreshRare and Refresh work.
    };

    /// All three components at this value mark a way point or direction as not set.
    static constexpr float UNSET_COORDINATE = 1e8f;
    static constexpr tVec3<float> UNSET_VECTOR{UNSET_COORDINATE, UNSET_COORDINATE, UNSET_COORDINATE};

    /// For the factory's registration only; a group makes its controller with the other constructor.
    cGroupController();

    /// Takes the third formation of the table, and reads the cursor table if no controller has yet.
    explicit cGroupController(cGroup* group);

    /// Stops the group and leaves no subscription of its own on any entity.
    ~cGroupController() override;

    bool IsSavedIndependently() const override { return false; }

    /// Subscribes the arrival handler to the group, centres the group and registers the ticks.
    void StartScenario();

    /// Registers or removes the ticks for the present command. A no-op before StartScenario.
    void UpdateTimers();

    /// Re-creates the target lists' subscriptions after a load.
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;

    // Formations and cursors.

    /// Takes the record, tells the computer player its attack mode, and clears the attack passes.
    void SetFormation(const cFormation* formation);

    /// The table's record of that name, or its first formation when no record has it.
    void SetFormation(const CString& name);

    const cFormation* GetFormation() const { return m_Formation.get(); }

    /// The star map's cursor name for a command mode; empty for a mode that the cursor table lacks.
    static CString GetCommandModeCursor(int mode);

    /// Forgets the cursor table, so that the next controller reads inf/CommandMode.inf again. For tests.
    static void ResetCommandModeCursors();

    // Targets.

    /// Replaces TargetEntity, moving the target-lost subscription to the new one.
    void SetTargetEntity(cSpaceEntity* entity);
    void ClearTargetEntity();

    /// In ATTACK, the first live entry of the blaster, turret or cannon list (only the first of each counts) that is
    /// not `skip`, a group without ships counting as none; in other modes TargetEntity, dead or not.
    cSpaceEntity* GetAttackTarget(const cEntity* skip = nullptr) const;

    /// Where the group steers for its current command: the target position, or a stand-off point at the target.
    tVec3<float> GetMoveTargetPos() const;

    /// The way point that the path finder chose last.
    tVec3<float> GetNextTargetPos() const { return m_NextTargetPos; }

    /// Whether the ship's weapons reach the target, with a reach factor that the formation and the target's speed
    /// set.
    bool IsTargetInWeaponRange(const cShip& ship, const cSpaceEntity& target) const;

    /// Puts every ship on its formation place at once, without a movement target.
    void PlaceShipsInFormation();

    // Weapon target lists. Each entry holds a subscription to its change event, which takes it out again.

    void AddTargetEntityCannon(cSpaceEntity* entity, bool atFront = false);
    void AddTargetEntityTurret(cSpaceEntity* entity, bool atFront = false);
    void AddTargetEntityBlaster(cSpaceEntity* entity, bool atFront = false);
    void RemoveTargetEntityCannon(cSpaceEntity* entity);
    void RemoveTargetEntityTurret(cSpaceEntity* entity);
    void RemoveTargetEntityBlaster(cSpaceEntity* entity);
    void ClearTargetEntityCannonArray();
    void ClearTargetEntityTurretArray();
    void ClearTargetEntityBlasterArray();
    void ClearAllTargetLists();

    // Path finding.

    /// Chooses the next way point around obstacles; true when the group has arrived or has nothing to do. On arrival
    /// a MOVE stops, the group fires its arrival event and the mission script hears of it.
    bool PathFinder();

    // Ticks.

    /// Once a game second: the formation, the path finder and the ships' slow work.
    uint32_t RefreshRare();

    /// Ten times a game second while the command is not STOP: each ship's movement and attack.
    uint32_t Refresh();

    // Notices from the group.

    /// Both keep the group at the centre of its ships.
    void OnShipAdded(cShip* ship);
    void OnShipRemoved(cShip* ship);

    // Command availability.

    /// A production-target group, a hidden one or one without a live ship takes no spy, entity or position command.
    bool IsCommandBlocked() const;

    /// The command that a click on the target with those keys held gives the group; STOP for none.
    int GetDefaultCommand(cSpaceEntity* target, cOrderKeys keys) const;

    /// The cursor name of that command.
    CString GetDefaultCommandName(cSpaceEntity* target, cOrderKeys keys) const;

    // The command operations. Senders send a game message; orders brief the computer-player record and execute;
    // executions test with Forced and change the command; tests change nothing. `Forced` is false when the player's
    // interface asks, which then says which of the Ctrl and Shift keys are held.

    virtual void SendSpyCommand(int command, cSpaceEntity* target, const cSpyMission* mission);
    virtual void SendEntityCommand(int command, cSpaceEntity* target);
    virtual void SendPosCommand(int command, tVec3<float> position, cMoveFlags flags);
    virtual void SendCommand(int command);

    virtual void OrderSpyCommand(int command, cSpaceEntity* target, const cSpyMission* mission);
    virtual void OrderEntityCommand(int command, cSpaceEntity* target);
    virtual void OrderPosCommand(int command, tVec3<float> position);
    virtual void OrderCommand(int command);

    virtual void ExecuteSpyCommand(int command, cSpaceEntity* target, const cSpyMission* mission);
    virtual void ExecuteEntityCommand(int command, cSpaceEntity* target);
    virtual void ExecutePosCommand(int command, tVec3<float> position);
    virtual void ExecuteCommand(int command);

    virtual bool CanExecuteSpyCommand(int command, cSpaceEntity* target, const cSpyMission* mission, bool forced) const;
    virtual bool CanExecuteEntityCommand(int command, cSpaceEntity* target, bool forced, cOrderKeys keys = {}) const;
    virtual bool CanExecutePosCommand(int command, tVec3<float> position, bool forced) const;
    virtual bool CanExecuteCommand(int command, bool forced) const;

    // Event handlers, named in the member table so that saved subscriptions find them.

    /// The group's arrival event: completes the command at its destination.
    void EventHandler(int value);

    /// The change event of TargetEntity: keeps it, turns to the next listed target, or stops.
    void OnTargetLost(cEntity* entity);

    void OnRemoveTargetEntityCannon(cEntity* entity);
    void OnRemoveTargetEntityTurret(cEntity* entity);
    void OnRemoveTargetEntityBlaster(cEntity* entity);

    tArray<cSpaceEntity*> m_TargetEntityCannonArray;      ///< Saved "TargetEntityCannonArray".
    tArray<cSpaceEntity*> m_TargetEntityTurretArray;      ///< Saved "TargetEntityTurretArray".
    tArray<cSpaceEntity*> m_TargetEntityBlasterArray;     ///< Saved "TargetEntityBlasterArray".
    cSpaceEntity* m_TargetEntity = nullptr;               ///< Saved "TargetEntity". Change it through SetTargetEntity.
    bool m_ScenarioStarted = false;                       ///< Saved "ScenarioStarted": no tick runs before it.
    eTimerState m_TimerState = TIMERS_NONE;               ///< Saved "TimerState".
    cGroup* m_Group = nullptr;                            ///< Saved "Group": the owner.
    eCommandMode m_CommandMode = STOP;                    ///< Saved "CommandMode".
    tVec3<float> m_TargetPos;                             ///< Saved "TargetPos".
    const cSpyMission* m_SpyMission = nullptr;            ///< The mission of a SPYING command; saved by its name.
    tVec3<float> m_LastFormationTargetPos = UNSET_VECTOR; ///< Saved "LastFormationTargetPos".
    tVec3<float> m_FormationVector;                       ///< Saved: the mean of the ships' offsets, turned into space.
    tVec3<float> m_DirectionVector = UNSET_VECTOR;        ///< Saved: from the group towards its next way point.
    std::array<uint32_t, 4> m_ReservedRotation{};         ///< Kept and saved as it stands; nothing reads it.
    mat4x4 m_FormationMatrix = mat4x4::FromAxes(Vec3UnitX, Vec3UnitY, Vec3UnitZ); ///< Formation space to world.
    bool m_RefreshFormationNeeded = true; ///< Saved: the next tick lays the formation out again.
    /// A record of the formation table, saved by its key. Shared, because the group's end stops its ships in it,
    /// and the program's end may take the table down first.
    std::shared_ptr<const cFormation> m_Formation;
    tVec3<float> m_NextTargetPos = UNSET_VECTOR; ///< Saved "NextTargetPos": written by the path finder.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The identifier, the reserved rotation, the formation matrix, the spy mission's and the formation's names.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    // Formation keeping and ship movement.
    void RefreshFormation();
    void RefreshShips();
    bool RefreshShip(int index);
    void RefreshShipsRare();
    void RefreshShipRare(int index);
    void ApplyCommandToShips();
    void ApplyCommandToShip(int index);
    void StopSpyMissions();
    void StopSpyMission(int index);
    void MoveInFormation(cShip& ship);
    void KeepSlotAround(cShip& ship, const tVec3<float>& point, float reachedDistance);
    tVec3<float> GetShipOffset(const cShip& ship, int formationIndex) const;
    tVec3<float> GetShipOffset(const cShip& ship) const;
    /// Where a ship's slot lies at the next way point, and around the leader: a ship offset of GetShipOffset, and
    /// the leader's position less the leader's own offset.
    tVec3<float> GetWaypointSpot(const tVec3<float>& shipOffset) const;
    tVec3<float> GetLeaderAnchor() const;

    /// How the reach test judges a target: the part of it that is the same for every ship that asks.
    struct cReachRule
    {
        bool m_NoTarget = false; ///< A group without ships, which nothing reaches.
        bool m_IsGroup = false;
        bool m_AnyWeapon = false; ///< One weapon that reaches is enough, not every one.
        float m_Factor = 0;       ///< The share of each weapon's range that counts, unless a kamikaze asks.
    };
    cReachRule GetReachRule(const cSpaceEntity& target) const;
    /// The kamikaze flag says whether the ship is one and the target a group.
    bool IsTargetInWeaponRange(const cShip& ship, const cSpaceEntity& target, const cReachRule& rule,
                               bool kamikazeAtGroup) const;

    // Attack manoeuvres.
    void ChooseAttackManoeuvre();
    /// These three answer true when a ship has exploded, which may have ended the group and this controller.
    bool RefreshShipAttack(int index);
    bool AttackInFormation(cShip& ship, cSpaceEntity& target);
    void FlyPasses(cShip& ship);
    /// Whether a planet stands between the group's leader and the target's leader. Within one pass over the ships
    /// the answer is asked once: nothing that it reads moves until the ships do.
    bool IsLineOfFireBlocked(cSpaceEntity& target, bool targetIsGroup);
    /// The attack target as the pass over the ships sees it: asked once, since only an explosion can change it.
    cSpaceEntity* GetPassAttackTarget();
    /// What the pass knows, forgotten at its start and whenever a ship explodes.
    void ForgetPass();
    void TestFlank(cShip& ship, cSpaceEntity& target, bool targetIsPlanet);
    tVec3<float> ChooseBreakAwayPoint(const cShip& ship, const cSpaceEntity& target) const;

    // Weapon target lists.
    void AddToTargetList(tArray<cSpaceEntity*>& list, cSpaceEntity* entity, cEventFunction onRemove, bool atFront);
    void RemoveFromTargetList(tArray<cSpaceEntity*>& list, cSpaceEntity* entity, cEventFunction onRemove);
    void ClearTargetList(tArray<cSpaceEntity*>& list, cEventFunction onRemove);
    void SubscribeToChanges(cSpaceEntity& entity, cEventFunction handler, cRoot* argument);
    std::unique_ptr<cEvent> MakeChangeSubscription(cEventFunction handler, cRoot* argument) const;
    void Unsubscribe(cSpaceEntity& entity, cEventFunction handler);
    void OnTargetListEntryLost(tArray<cSpaceEntity*>& list, cEntity* entity, cEventFunction onRemove);
    struct cTargetList
    {
        const tArray<cSpaceEntity*>* m_List;
        cEventFunction m_OnRemove; ///< Subscribed to the change of each entity in the list.
    };
    std::array<cTargetList, 3> TargetLists() const;
    /// The group's arrival once the scenario has started, the change of the target and of each entity of the lists.
    cSavedLinks SavedLinks() const;

    // Commands.
    /// Brings the computer player's record in line with an order; the target and the position are those of the entity
    /// and position forms, null for the others.
    void BriefComputerPlayer(int command, cSpaceEntity* target, const tVec3<float>* position, bool plainForm);
    void FillAttackLists(cSpaceEntity* target);
    bool IsRepeatedEntityCommand(int command, const cSpaceEntity* target) const;
    void CompleteArrival();

    void RemoveFromTimers();
    void RemoveEventHandler();

    /// The line-of-fire answer of the present pass over the ships, for the two leaders it was asked for.
    struct cLineOfFire
    {
        int m_LeaderID = NO_ENTITY_ID;
        int m_AimedID = NO_ENTITY_ID;
        bool m_Blocked = false;
    };
    cLineOfFire m_LineOfFire; ///< Of the pass.

    /// The attack target of the present pass over the ships, once it has been asked for.
    struct cPassTarget
    {
        bool m_Known = false;
        cSpaceEntity* m_Entity = nullptr;
    };
    cPassTarget m_PassTarget;

    /// What the formation attack of the present pass has worked out for its target and its leader. The target's
    /// kind and speed and the leader's place and slot do not change until the ships move, or one explodes.
    struct cPassFormationAttack
    {
        bool m_Known = false;
        cReachRule m_Reach;
        bool m_TargetIsPlanet = false;
        tVec3<float> m_LeaderAnchor; ///< The leader's position less its own offset in the formation.
    };
    cPassFormationAttack m_PassFormationAttack;
    const cPassFormationAttack& GetPassFormationAttack(const cSpaceEntity& target);
};
