#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Vec3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class cGroup;
class cIASection;
class cJumpNode;
class CScript;
class cEmpire;
class cPlanet;
class cSavedLinks;
class cSpaceEntity;

/// The jobs of a group's computer player.
enum eAIGroupMode : int
{
    GroupModeIdle = 0,
    GroupModeGuardPos = 1,
    GroupModeGuardEntity = 2,
    GroupModePatrol = 3,
    GroupModeAttack = 4,
    GroupModeRefill = 5,
    GroupModeGuardArea = 6,
    GroupModeMineAsteroids = 7,
    GroupModeProbe = 8,
    GroupModeCollectWreckage = 9,
    GroupModeColonize = 10,
    GroupModeInhibitJumpNode = 11,
    GroupModeSignalJumpNode = 12,
    GroupModeMilitaryBase = 13,

    // The names that orders and the star map use.
    AI_MODE_NONE = GroupModeIdle,
    AI_MODE_GUARD_POSITION = GroupModeGuardPos,
    AI_MODE_GUARD_ENTITY = GroupModeGuardEntity,
    AI_MODE_PATROL = GroupModePatrol,
    AI_MODE_ATTACK = GroupModeAttack,
    AI_MODE_REFILL = GroupModeRefill,
    AI_MODE_GUARD_AREA = GroupModeGuardArea,
    AI_MODE_COLLECT_WRECKAGE = GroupModeCollectWreckage,
    AI_MODE_MILITARY_BASE = GroupModeMilitaryBase,
};

/// How a group fights: the two cautious tempers break off when badly hurt, the aggressive one fights on.
enum eAIGroupAttackMode : int
{
    AttackModeWatchful = 0,
    AttackModeNormal = 1,
    AttackModeAggressive = 2,
};

/// The computer player of one group, of every empire alike: its job (the mode) and its temper in a fight (the attack
/// mode), where and what it guards, its patrol route and its escape. Every group owns one and saves it inside its own
/// record. Two ticks on the game-time server drive it: Refresh, five times a second, notices
/// attackers and moves the group to its post; RareRefresh, once a second, runs the job's handler.
///
/// The handlers are member functions chosen by SetAttackMode into five slots, one per fighting job, and by SetMode
/// into the current one, so that a tick calls them without asking the mode again.
class cAIGroup : public cProduct
{
    DECLARE_PRODUCT(cAIGroup, cProduct, 133);

    using cHandler = void (cAIGroup::*)();

    /// Which kinds of weapon the ships of a group carry.
    struct cWeaponInfo
    {
        bool m_HasWeapon = false;
        bool m_Cannon = false;
        bool m_Turret = false;
        bool m_Blaster = false;
    };

    /// A position of a patrol route, and the usable jump node that stands exactly there, if any.
    struct cPatrolPos
    {
        tVec3<float> m_Position{0, 0, 0};
        int m_SolarSystemID = -1;
        cJumpNode* m_JumpNode = nullptr; ///< Not saved: found again after a load.
    };

    /// What the computer player adds to a planet's radius when it guards it.
    static constexpr float PLANET_GUARD_MARGIN = 1000.0f;

    /// The factory's form, without a group and without an identifier.
    cAIGroup();
    /// The group's own: guards its position aggressively, and takes an identifier.
    explicit cAIGroup(cGroup* group);
    ~cAIGroup() override;

    bool IsSavedIndependently() const override { return false; }

    /// Which kinds of weapon any ship of the group carries, working or not.
    static cWeaponInfo GetWeaponInfo(const cGroup& group);

    /// "CanGuardPos", "CanGuardEntity", "CanPatrol", "CanAttack", "CanRefill", "GuardedDistance", "Script"; a missing
    /// key leaves its member.
    void ReadInstanceParameters(const cIASection& section) override;

    /// When the group's scenario starts: it guards where it stands, picks an escape target and starts its ticks.
    void Start();
    /// After a load: the handlers are chosen again from the saved modes, or taken as LoadHandlers read them, and the
    /// patrol route finds its jump nodes; the saved members stay, and the ticks, registered as the record was read,
    /// keep their rates, so that the loaded game plays on as the saved one.
    void Startup() override;

    /// Only those of its own links: the guarded group, the escape target and its own group's arrival.
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;

    /// The current job's handler and the attack handler, which no member saves. The modes do not always give them
    /// back: a player's colony ship, mining base or kamikaze keeps the handlers that it had before it had its ships,
    /// while a new choice would take those of its kind. One byte each.
    void SaveHandlers(cByteWriter& writer) const;
    /// Before Startup, which then keeps them. Throws cException for a number that names no handler.
    void LoadHandlers(cByteReader& reader);
    static constexpr size_t SAVED_HANDLERS_BYTES = 2;

    /// Modes outside 0 to 13 give mode 0; modes 1 to 6 need their capability. Special groups keep their jobs.
    void SetMode(int mode);
    void SetOrigMode(int mode) { m_OrigMode = mode; }
    /// Attack modes outside 0 to 2 change nothing but the escape timer and the current handler.
    void SetAttackMode(int attackMode);
    /// The only writer of GuardedEntity; a guarded group is watched for its destruction, a planet is not.
    void SetGuardedEntity(cSpaceEntity* entity);
    /// Null once a guarded planet is gone; a guarded group clears the member itself when it dies.
    cSpaceEntity* GetGuardedEntity() const;
    void SetEscapeTargetGroup(cGroup* group);
    /// Appends a patrol position, bound to a usable jump node that stands exactly there.
    void AddPatrolPos(float x, float y, float z, int solarSystemID);

    /// Whether a one-way patrol stands stopped within 500 units of its present position.
    bool CheckPatrolPos() const;

    /// The computer player's lists of groups forget the group, or take it again.
    void ForgetGroup();
    void RegisterGroup();

    /// The group acts alone again.
    void LeaveFleet() { m_Fleet = nullptr; }

    /// The ticks.
    uint32_t Refresh();
    uint32_t RareRefresh();

    // The handlers.
    void IdleModeStep() {}
    /// Goes back to the mode before the refill once the refill planet has changed hands.
    void RefillModeStep();
    void GuardPosStepAggressive();
    void GuardEntityStep();
    void PatrolStep();
    void AggressiveAttack();
    void AggressiveGuardArea();
    void GuardPosStepWatchful();
    void GuardPosStepNormal();
    void GuardEntityStepWatchful();
    void GuardEntityStepNormal();
    void PatrolStepWatchful() { PatrolStepCautious(); }
    void PatrolStepNormal() { PatrolStepCautious(); }
    void AttackStepWatchful() { AttackStepCautious(); }
    void AttackStepNormal() { AttackStepCautious(); }
    void GuardAreaStepWatchful();
    void GuardAreaStepNormal();

    // The duties of special units, which computer players' groups carry out by themselves.
    void MineAsteroids();
    void CollectWreckage();
    void Colonize();
    void InhibitJumpNode();
    void SignalJumpNode();
    void ProbeMission();
    void DevProbeMission();
    void EMPProbeMission();
    void SSProbeMission();
    void MilitaryBaseMode();
    /// Kamikazes and infectors hunt enemy groups, marine carriers enemy planets, one order at a time.
    void KamikazeAttack();
    void SMCAttack();
    void InfectorAttack();

    /// Flees to the escape target, or 10,000 units along x, for the game's escaping time.
    void StartEscape();

    // The destroyed events of the guarded entity and of the escape target.
    void OnGuardedEntityDeath();
    /// Also picks the last listed military base of the owner in the solar system as the next escape target.
    void OnEscapeTargetGroupDeath();
    /// The arrival of a probe or a military base at its destination: it deploys there.
    void OnTargetArrived();

    cGroup* GetGroup() const { return m_OwnerGroup; }
    cHandler GetModeHandler() const { return m_ModeHandler; }
    cHandler GetAttackHandler() const { return m_AttackHandler; }

    // The saved members, in the order of the member table.
    cProduct* m_Fleet = nullptr; ///< The fleet that leads the group; null while it acts alone.
    int m_Mode = GroupModeGuardPos;
    int m_AttackMode = AttackModeAggressive;
    int m_OrigMode = GroupModeGuardPos; ///< The mode to return to after a refill.
    int m_PatrolMode = 1;               ///< 0 back and forth, 1 in a loop, 2 once and then guard the last position.
    bool m_PatrolIrany = false;         ///< A back-and-forth patrol heads for the end of the route.
    int m_PatrolNr = 0;
    int m_EscapeTimer = 0;        ///< Fast ticks that an escape still lasts.
    bool m_InStoryAIMode = false; ///< A scripted or ordered move goes on, and threats are not answered.
    bool m_InMoveToGuardPos = false;
    // Capabilities.
    bool m_GuardPos = true;
    bool m_GuardEntity = true;
    bool m_Patrol = true;
    bool m_Attack = true;
    bool m_Refill = true;
    bool m_Scout = true;
    bool m_TargetSeek = true;
    cSpaceEntity* m_GuardedEntity = nullptr; ///< Change it through SetGuardedEntity.
    cGroup* m_EscapeTargetGroup = nullptr;   ///< Change it through SetEscapeTargetGroup.
    tVec3<float> m_GuardedPos{0, 0, 0};
    tVec3<float> m_GuardedEntityOffset{0, 0, 0}; ///< Where it keeps station by the guarded entity; zero for none yet.
    float m_GuardedDistance = 2000.0f;
    cPlanet* m_RefillPlanet = nullptr;
    bool m_ThisGroupMustDie = false;

    std::vector<cPatrolPos> m_PatrolPositions; ///< Saved after the members.
    CString m_ScriptName;                      ///< Not saved; the group's own script, started with the group.

protected:
    void RegisterMembers(cMemberTable& members) const override;
    /// The patrol route: a count, then each position and solar system. Loading also registers the ticks.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    void Initialise();
    void RegisterTicks();
    void StartGroupScript();
    void SelectSpecialAttacker();
    void BindPatrolJumpNodes();
    void RenewLoadedLinks();
    /// The escape target, a guarded group, and the own group's arrival while it waits for one.
    cSavedLinks SavedLinks() const;
    bool HasShips() const;
    bool IsOwnerComputer() const;
    bool ShouldEscape(float percent) const;
    /// The health below which the group's cautious temper flees: the watchful or the normal game parameter.
    float EscapePercent() const;
    void PatrolStepCautious();
    void AttackStepCautious();
    void MoveTo(const tVec3<float>& position);
    void RunAttackHandler();
    void DeployCommandCentre();
    void ApplyKindRules();
    bool DetectAttackers(float limitSq);
    /// Whether a group of the solar system that holds this one in a target list attacks from within the limit.
    bool IsAttackedByGroup(float limitSq) const;
    bool IsInTargetLists(const cSpaceEntity& attacker, const cSpaceEntity& target) const;
    void GuardPosModeStep(float limitSq, bool attacked);
    void PatrolModeStep(float limitSq, bool attacked);
    /// False when there is nothing to guard. A threat to the guarded entity raises `attacked`, and keeping station
    /// away from the threat clears it; the tick's last reaction goes by what the step left there.
    bool GuardEntityModeStep(float limitSq, bool& attacked);
    /// Keeps station by a guarded group, and follows it through a jump node; returns whether the threat stands.
    bool EscortGroup(cGroup& guarded, const tVec3<float>& station, float limitSq, bool attacked);
    void FollowGuardedGroup(const cGroup& guarded);
    /// Runs the attack handler once for the first group at war within the range of the centre, less `minusSq`.
    void AttackFirstNear(const tVec3<float>& centre, float rangeSq, const cEmpire* alsoExcept, float minusSq,
                         bool needsSight);
    bool IsFightable(const cGroup& other) const;
    void ChooseGuardedEntity();
    void AdvancePatrol();
    void PruneTargets(float limitSq);
    void AddSearchedTargets();
    void DissolveGroup();
    void SelectModeHandler(int mode);
    void SelectProbeMission();
    /// The attack handler of a group led by a kamikaze, a marine carrier or an infector; null for others.
    cHandler SpecialAttackHandler() const;
    void SubscribeArrival();
    void SendToEnemyPlanet(float heightOverRadius, float extraHeight);
    static bool IsPriorityTarget(const cGroup& other);
    void HuntGroups(bool priorityOutright);
    cSpaceEntity* ChooseJumpNode(const std::function<bool(int)>& holdsTarget);
    void GiveHuntOrder(cSpaceEntity* chosen);
    /// Whether a seek for a target is open, opening one when the group stands idle.
    bool StartsSeek(bool carrier);

    cGroup* m_OwnerGroup = nullptr;         ///< Not saved: the group that owns the record gives it.
    std::unique_ptr<CScript> m_GroupScript; ///< Made only for a group that names a script.
    int m_GuardedEntityID = NO_ENTITY_ID;   ///< Not saved; found from the member after a load.
    cHandler m_GuardPosHandler = nullptr;
    cHandler m_GuardEntityHandler = nullptr;
    cHandler m_PatrolHandler = nullptr;
    cHandler m_AttackHandler = nullptr;
    cHandler m_GuardAreaHandler = nullptr;
    cHandler m_ModeHandler = nullptr;
    // The handlers that the load read, until Startup puts them in place; none where the save could not name one.
    std::optional<cHandler> m_LoadedModeHandler;
    std::optional<cHandler> m_LoadedAttackHandler;
};
