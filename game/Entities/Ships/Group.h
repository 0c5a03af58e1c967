#pragma once

#include "game/Entities/Core/ControllableEntity.h"
#include "game/Entities/Ships/BaseGroup.h"
#include "game/Entities/Ships/SolarSystemGroups.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class cAIGroup;
class cFormation;
class cGroupController;
class cHero;
class cHeroSkill;
class cInvention;
class cJumpNode;
class cPlanet;
class cSavedLinks;
class cShip;

/// A fleet: up to seven ships that a player, the computer player or a script commands as one. The group is itself a
/// controllable space entity with a dummy model; its hit points are its ships', shared out when it is damaged. It owns
/// a group controller, which turns commands into the ships' movement and fire, and a computer-player record.
///
/// It keeps a summary of what its ships can do, its experience and rank, an optional hero, a table of 403 modifier
/// values rebuilt every five seconds, and the list of enemy groups in its solar system that its slow tick finds.
class cGroup : public cControllableEntity
{
    DECLARE_PRODUCT(cGroup, cControllableEntity, 40);
    using cDefinition = cBaseGroup;

    /// The ships a group takes; GetFreeSlots counts down from it.
    static constexpr int MAX_SHIPS = 7;
    /// The longest name that a player may give a group, in bytes.
    static constexpr int MAX_NAME_LENGTH = 32;

    /// Adding to a group that holds more than this is a fault that the error log reports.
    static constexpr int ASSERT_SHIPS = 10;

    /// An entry of the enemy list: a group at war in the same solar system, with its squared distance.
    struct cEnemy
    {
        cGroup* m_Group = nullptr;
        float m_DistanceSq = 0;
        cEvent* m_Subscription = nullptr; ///< In the enemy's holder; null until a loaded game starts.
    };

    /// Draws the group's voice (random channel 15), then makes the group's computer-player record and controller.
    cGroup();
    ~cGroup() override;

    /// The group's end: statistics, the computer player, its ships and its hero let go, then the entity's.
    void DeleteSelf() override;

    /// Makes the dummy model and the rank skill.
    void InitFromBase(const cBaseProduct& base) override;

    /// "TargetPos", "TargetEntity", "PathFinding", "DisableAIControl", "Rank", "Formation", "NeededNumberOfShips",
    /// then the computer player's keys. Each is optional.
    void ReadInstanceParameters(const cIASection& section) override;

    /// After a load: the pointers of the controller and of the computer-player record, which the group saves.
    void ResolveReferences() override;
    /// Of its enemy-death handler, only the subscriptions on the groups of its saved enemy list.
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;

    /// After a load: resolves the enemy list, registers the ticks, checks the hero and rebuilds the modifiers.
    void Startup() override;

    void StartScenario() override;

    /// False while dying; true without ships; otherwise true while some ship is alive.
    bool IsAlive() const override;

    /// Fires on every ship first, then on the group.
    void FireChanged(int param) override;

    void SetOwner(cEmpire* owner) override;
    void SetHidden(bool hidden) override;

    /// Rebuilds the modifiers, then finds the scenario's target entity and attacks it.
    void RestoreHP() override;

    void SetSolarSystem(int solarSystemID) override;

    /// Half the largest extent of the box around the ships; also the ships' mean drive condition.
    void RecalculateSize() override;

    /// A single ship's radius; 320 for more or none.
    float GetOuterRadius() const override;

    /// Also tells the hero and clears the enemy list.
    void Death() override;

    /// Every ship's answer; true without ships.
    bool IsNearTarget() const override;
    bool IsNearTargetOrIdle() const override;
    bool HasArrived() const override;

    /// False while hidden; passes the flag to every ship and fires the changed event for an empire that lost sight.
    void SetVisibleTo(const cEmpire* empire, bool visible) override;

    /// The current table's value; 0 outside it.
    float GetModifier(int modifierType) const override;

    // Hit points: the ships' sums, and damage shared from the last ship to the first.

    void OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile) override;
    void DamageHP1(float damage, cBulletEntity* projectile) override;
    void ScriptDamageHP(float hullDamage, float podMin, float podMax, bool withEffect, cSpaceEntity* attacker) override;
    void SetStranded(bool stranded) override;
    void SetInvulnerable(bool invulnerable) override;
    void RepairHP(float amount, float maxHPPercentage) override;
    float GetMaxHP() const override;
    float GetHP() const override;

    /// The ships' percentages summed over the largest group size; 100 for a full, whole group.
    float GetHPPercent() const override;

    // Placement and motion, from the ships.

    tVec3<float> GetCenterPosition() const override;
    tVec3<float> GetVelocity() const override;
    float GetSpeed() const override;
    float GetDrivePercent() const override;

    /// Its position, plus half the velocity of what its controller aims at.
    tVec3<float> GetPredictedPosition() const override;

    void StopPods() override;

    /// Credits the victim's experience value.
    void OnEnemyKilled(cSpaceEntity* victim) override;

    // Display.

    /// Selecting shows the order arrow again for two seconds.
    void StartHighlight() override;
    void StopHighlight() override;

    /// The radar circle in the star map's zoom mode.
    void RefreshEffects() override;

    /// The order arrow.
    void RefreshGfx() override;

    CString GetDisplayName() const override;
    /// The class and the name, as GetClassAndName gives them.
    CString GetFullName() const override;

    // Membership.

    /// Takes the ship from its old group, and passes it the group's hidden state and visibility.
    void AddShip(cShip* ship);

    /// The last ship moves into the gap. The group is not destroyed here, even when it is left empty.
    void RemoveShip(cShip* ship);

    /// Fills a scenario group up to NeededNumberOfShips with ships of its section's type.
    void AddShipsFromScenario();

    int GetShipCount() const { return static_cast<int>(m_Members.size()); }
    cShip* GetShip(int index) const { return m_Members[index]; }
    cShip* GetFirstShip() const { return m_Members.empty() ? nullptr : m_Members.front(); }
    const std::vector<cShip*>& GetMembers() const { return m_Members; }
    bool ContainsShip(const cShip* ship) const;

    /// Negative when over-full.
    int GetFreeSlots() const { return MAX_SHIPS - GetShipCount(); }
    bool HasFreeSlot(const cInvention* invention = nullptr) const;

    void SetDisabled(bool disabled);

    /// Each flag is some ship's answer (JumpCapable: every ship's); the class and category are the first ship's.
    void UpdateCapabilities();

    // Queries of the command menu and the others.

    int GetFormationCount() const;
    const cFormation* GetFormation(int index) const;
    bool HasFormation(const cFormation* formation) const;

    /// Whether some ship is revealed to the empire.
    bool HasShipWith(const cEmpire* empire) const;
    bool IsDamaged() const;

    /// The asteroid that a deployed mine base works; null otherwise.
    cSpaceEntity* GetDeployedTarget() const;

    /// Whether the player may select it: as its first ship's type says, never without ships or while frozen.
    bool IsSelectable() const;

    /// Alive, and not a production target of fewer than two ships. A script's question, apart from IsAlive.
    bool IsActiveForScript() const;
    bool IsEscaping() const;

    void SetDisableAIControl(bool disable) { m_DisableAIControl = disable; }

    // Rank and experience.

    void UpdateRankFromXP();
    void IncreaseRank();
    void AddXP(float amount);
    void SetXP(float xp);

    /// A rank beyond the list of limits counts as the last.
    void SetRank(int rank);

    // Damage of the whole group and battle state.

    /// Field damage, shared like a hit; with a projectile, shields take it first.
    void FieldDamageHP(float damage, cBulletEntity* projectile);

    /// The whole damage to one ship, counted round the group from the index.
    void ScriptDamageHP2(int index, float hullDamage, float podMin, float podMax, bool withEffect,
                         cSpaceEntity* attacker);

    /// Every ship dies, credited to the killer; `canMakeWreck` says whether they leave wrecks.
    static void KillAllShips(cGroup& group, bool canMakeWreck, cSpaceEntity* killer);

    /// Every ship is destroyed at once, each leaving a broken wreck when asked.
    static void DestroyAllShips(cGroup& group, bool withWreck);

    void MarkInBattle();
    bool IsInBattle() const { return m_InBattleTime > 0; }

    /// Raises the under-attack notice for the first attack in a solar system.
    void NotifyShipAttack();
    bool IsInCombat() const { return m_InBattleTimeWithoutFieldDamage > 0; }

    // Modifiers and radar.

    /// True when some value changed.
    bool RecalculateModifiers();
    /// The first rebuild after a load: the saved hit points already hold what the table adds to the maximum, so
    /// they are left as they are, and so are the pods, which take their numbers from the table as they start, and
    /// the ships' weapon reach that the saved game went on with.
    void RecalculateLoadedModifiers();
    float GetRadarRange() const;

    /// Moves the shown range 2 % of the way to the true one.
    float GetSmoothedRadarRange();

    /// What the ships are worth, by their hit points and production cost.
    float GetValue() const;

    const std::array<float, MODIFIER_TYPE_COUNT>& GetModifiers() const { return m_Modifiers; }

    // Speed.

    void SetMaxSpeed(float speed);
    void SetMaxSpeedNoAcceleration(float speed);
    void SendSetMaxSpeed(float speed);
    void RestoreMaxSpeed();
    float GetMaxSpeed() const;
    float GetFirstShipBaseSpeed() const;

    /// The first ship's type's group size, with the formation training of the smallest ships.
    float GetMaxGroupSize() const;

    // Geometry.

    /// The group's position becomes the mean of its ships'.
    void CenterOnShips();

    /// Moves the group and keeps its ships' offsets.
    void PlaceAt(const tVec3<float>& position);

    /// The controller's attack state on the group and every ship, cleared when the formation changes.
    void ResetAttackState();

    // Reinforcement.

    bool IsInProduction() const;
    cPlanet* GetProducingPlanet() const;
    bool CanBeReinforced() const;
    /// How many more ships production may add: none while the group is empty or carries out an order; ships still
    /// being built leave their places open.
    int GetReinforcementSlots() const;

    // Deployment and mines.

    void SetDeployedNear(cSpaceEntity* entity);
    void DeployHere();
    void Undeploy();
    void StopJumpNodeInhibitation();
    void StartDeployMines();
    void StartDeployMinesAt(cJumpNode* node);
    void DestroyMines();
    bool IsNearActiveJumpNode() const;
    void SendDeployMinesAtNearestJumpNode();

    /// To the owner's first deployed jump-node signaller, with the damage of the jump.
    void JumpToSignaller();

    // Other executions.

    void SetFormation(const cFormation* formation);
    void SetAttackTargetType(int type);

    // Senders: each makes a game message for every machine.

    void SendDestruct();
    void SendDetonate();
    void SendSelfDeployHere();
    void SendUndeploy();
    void SendStopJumpNodeInhibitation();
    void SendSetFormation(const cFormation* formation);
    void SendSetAttackTargetType(int type);
    void SendDeployMineHere();
    void SendDestroyMines();
    void SendDiplomatMission(int mission);
    void SendDiplomatEnableJump();

    // Local orders of the star map.

    void CancelProduction();
    void OrderStop();
    void OrderGuardsCommand14();

    // The enemy list.

    void RemoveEnemy(cGroup* enemy);
    void ClearEnemies();
    bool IsEnemyNear(const cGroup* enemy, float maxDistanceSq) const;
    const std::vector<cEnemy>& GetEnemyInRadarRangeArray() const { return m_EnemyInRadarRangeArray; }

    /// The enemy's changed event: it died, changed owner or went out of sight.
    void OnExistsEnemyInRadarrangeDeath(cGroup* enemy);

    // Names.

    CString GetTypeText() const;
    /// "<class> - <name>", the class being the first ship's invention when it has one; that alone for an unnamed
    /// group of an invention.
    CString GetClassAndName() const;
    CString GetTranslatedClassAndName() const;
    CString GetTranslatedClassPrefix() const;
    /// The hull's state in words and colour, from the ships' hit points against their most: the squad page's line.
    CString GetHPText() const;

    void ShowRadarEffect();
    void HideRadarEffect();

    // Ticks.

    uint32_t RareRefresh();
    uint32_t Refresh1();
    uint32_t SizeRefresh();
    uint32_t GFXRefresh();
    uint32_t GFXRefreshFast();

    cGroupController& GetController() const { return *m_Controller; }
    cAIGroup* GetAI() const { return m_AI.get(); }
    const cIASection* GetScenarioSection() const { return m_ScenarioSection; }
    void SetScenarioSection(const cIASection* section) { m_ScenarioSection = section; }
    cEmpire* GetLastAttackingEmpire() const { return m_LastAttackingEmpire; }
    void SetLastAttackingEmpire(cEmpire* empire) { m_LastAttackingEmpire = empire; }
    float GetFadeValue() const { return m_FadeValue; }

    /// An order has come: its arrows show again from now on.
    void NoteOrder() { m_DisplayTimer = 0; }

    const cBaseGroup* GetBase() const { return static_cast<const cBaseGroup*>(m_Base); }

    // The saved members, in the order of the member table.

    bool m_AttackCapable = false; ///< Forced false while Disabled.
    bool m_MoveCapable = false;
    bool m_Disabled = false;
    bool m_ReloadBase = false;
    bool m_RepairBase = false;
    bool m_JumpBase = false;
    bool m_MineBase = false;
    bool m_WreckageBase = false;
    bool m_MilitaryBase = false;
    bool m_Probe = false;
    bool m_SupplyShip = false;
    bool m_Reloadable = false;
    bool m_Repairable = false;
    bool m_JumpCapable = true; ///< Every ship can jump; so an empty group can.
    bool m_SelfDeployable = false;
    bool m_MineDeployer = false;
    bool m_Colonization = false;
    bool m_PopulationTransporter = false;
    bool m_JumpNodeInhibitor = false;
    bool m_JumpNodeSignaller = false;
    bool m_AttackableByAI = false;
    bool m_ForceGuardByAI = false; ///< Kept as read or loaded; not taken from the ships.
    bool m_Sneak = false;
    bool m_PlayerCanCommand = false;
    bool m_Discoverable = false;
    bool m_SpecialMove = false;
    bool m_SelectionSound = false;
    int m_ClassSize = 0;          ///< The first ship's.
    int m_FastSelectionGroup = 0; ///< The first ship's.
    bool m_Deployed = false;
    bool m_Gender = false; ///< The voice of its messages: true for a male one.
    bool m_DeployMinesMode = false;
    float m_DeployMinesTime = 0; ///< Seconds to the next mine.
    bool m_PathFinding = true;
    bool m_DisableAIControl = false;
    float m_XP = 0;
    int m_Rank = 1;
    float m_SpeedBoostMultiplier = 1.0f;
    std::vector<cShip*> m_Members; ///< Insertion order, but a removal moves the last ship into the gap.
    cHero* m_Hero = nullptr;
    int m_NeededNumberOfShips = 0;
    bool m_ProductionTarget = false;
    int m_AttackTargetType = 0; ///< What the ships aim at: 0 hull, 1 weapons, 2 engines.
    int m_NumberOfTransportedPersons = 0;
    float m_InBattleTime = 0;
    float m_InBattleTimeWithoutFieldDamage = 0;
    int m_DebugShipIndex = 0; ///< Which ship the developer display shows.
    bool m_New4AI = true;
    bool m_Renamable = true;

    // The controller's attack state, which the group keeps and saves for it.

    int32_t m_AttackManoeuvre = 0;
    bool m_FlankNeeded = false;
    tVec3<float> m_FlankPoint{0, 0, 0};

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The controller's members and attack state, the computer-player record's members, the enemy list, then the
    /// size and the drive average, which the machines compare.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    uint32_t GetSyncChecksum() const override;
    CString GetStateText() const override;

    void OnSolarSystemIDChanged() override;

private:
    friend class cSolarSystemGroups;

    void StartTimers();
    void RegisterTicks();
    void DestroyContents();

    void LayMines(float dt);
    void UpdateSight();
    void UpdateSpeedBoost(float nearestPlanetSq, float nearestEnemySq);
    void Unsubscribe(cEnemy& entry);
    /// Each enemy of the list, whose change the list's handler hears of, naming the enemy.
    cSavedLinks SavedLinks() const;

    void ShareDamage(float damage, cBulletEntity* projectile, bool field);

    /// Rebuilds the table from its sources; true when it changed.
    bool RebuildModifierTable();
    /// Every pod of the ships follows the new table.
    void UpdateShipPods();
    void AddHeroModifiers();
    void ApplyHitPointChange(float oldMax);
    void UpdateVarekStranding();

    void DrawOrderArrows();
    void DrawArrow(const tVec3<float>& from, const tVec3<float>& to, uint32_t colour) const;

    std::unique_ptr<cGroupController> m_Controller;
    std::unique_ptr<cAIGroup> m_AI;
    std::unique_ptr<cHeroSkill> m_RankSkill;       ///< "FOR_UNIT_LEVELLING", with values times the rank.
    const cIASection* m_ScenarioSection = nullptr; ///< The level section that made the group. Not owned.
    CString m_TargetEntityName;
    std::array<float, MODIFIER_TYPE_COUNT> m_Modifiers{};
    std::array<float, MODIFIER_TYPE_COUNT> m_PreviousModifiers{};
    std::vector<cEnemy> m_EnemyInRadarRangeArray;
    std::vector<int> m_LoadedEnemyIDs; ///< The enemy list of a save, until ResolveReferences finds the groups.
    std::optional<float> m_LoadedSize; ///< The saved size, which Startup keeps over the one it computes.
    float m_DriveAverage = 100.0f;
    float m_DisplayTimer = 0;
    float m_FadeValue = 0;
    float m_FadeTarget = 0;
    float m_CachedRadarRange = 0;
    cEmpire* m_LastAttackingEmpire = nullptr;
    cSolarSystemGroups::cPlace m_RayListPlace; ///< Of the group's entry among the groups of its solar system.
};
