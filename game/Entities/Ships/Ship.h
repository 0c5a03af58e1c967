#pragma once

#include "game/Entities/Core/MobileEntity.h"
#include "game/Entities/Ships/BaseShip.h"

#include <cstdint>
#include <string_view>
#include <vector>

class cGroup;
class cPlanet;
class cPod;

/// A ship: a mobile entity bound to a ship type, commanded by the group that holds it. It can stand deployed near an
/// asteroid or a jump node, work as a repair or wreckage base, mine, land on a planet, and pick targets for its
/// weapons on its own. The special kinds of ship derive from it.
class cShip : public cMobileEntity
{
    DECLARE_PRODUCT(cShip, cMobileEntity, 51);
    using cDefinition = cBaseShip;

    cShip();

    /// Drops the links to other entities and counts the ship as lost for its owner.
    ~cShip() override;

    /// Leaves the group first; a group left without ships goes with it.
    void DeleteSelf() override;

    /// Joins the group named like its level section, or makes that group.
    void ReadInstanceParameters(const cIASection& section) override;

    /// After a load: a group that does not list the ship among its members is not its group.
    void ResolveReferences() override;

    /// After a load: the mining and tractor effects run again.
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;
    /// Its links, which a save holds apart.
    cSavedLinks SavedLinks() const;

    void StartScenario() override;

    /// Counts the ship in the new owner's statistics.
    void SetOwner(cEmpire* owner) override;

    /// Also tells the group which empire attacked it last.
    void SetLastAttacker(cSpaceEntity* attacker) override;

    /// The end of dying: a large ship leaves its model to a wreck.
    void ReleaseModel(int breakUp = 0) override;
    /// Whether ships of that type leave a wreck when they die.
    static bool LeavesWreck(const cBaseShip& type);
    /// The type that wrecks are made of. Throws, naming its file, when the game's data has none that makes wrecks: for
    /// the load of a level whose ships can leave them.
    static const cBaseProduct& RequireWreckType();
    /// Whether a type of that name is the one that wrecks are made of.
    static bool IsWreckType(std::string_view name);

    // Combat, hit points and death.

    /// Nothing between ships of one owner; a hit from another marks the group in battle.
    void DamageHP1(float damage, cBulletEntity* projectile) override;
    void OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile) override;

    /// A probe that is not deployed takes no repair; a negative limit becomes the owner's upkeep limit.
    void RepairHP(float amount, float maxHPPercentage) override;

    /// Also leaves the group; a group left without ships is destroyed.
    void Death() override;

    /// The type's, raised by the group's SHIP_HP and the owner's difficulty.
    float GetMaxHP() const override;

    /// The group's value; 0 outside a group.
    float GetModifier(int modifierType) const override;

    /// Hands the credit to the group.
    void OnEnemyKilled(cSpaceEntity* victim) override;

    void SetSolarSystem(int solarSystemID) override;

    /// Also clears the automatic attack target.
    void StopPods() override;

    /// The group, or the ship itself outside one.
    cSpaceEntity* GetControlUnit() override;

    /// The invention's name for a ship without a name of its own.
    CString GetDisplayName() const override;

    /// What a base or special ship is doing, and its group's order.
    CString GetStatusText() const override;

    /// The developer circle around the ship that the group's debug index picks.
    void GetDebugInfo() override;

    /// Recomputes MaxWeaponRange and MaxWeaponReachSq.
    void UpdateWeaponRange() override;

    /// Once a second: mining, base work, self-repair, damage by modifiers, the weapons and death by bankruptcy.
    uint32_t ControllerRefreshRare() override;

    float GetMaxSpeed() const override;

    cMovementInputs GetMovementInputs() const override;

    /// Damage without an attacker, shared over the working surface pods by random shares (channel 14).
    void FieldDamageHP(float amount, bool shieldsFirst);

    /// Hit points a second by self-repair; 0 in battle, stranded, or in an undeployed probe group.
    float GetRepairRate() const;

    // Weapons.

    /// Each kind of free weapon takes the targets of the controller's list of that kind.
    void WeaponAttackEnemies();
    void ChooseAutoAttackTarget(std::span<cSpaceEntity* const> targets, int attackTargetType);
    bool IsAnyWeaponInRange(const cSpaceEntity& target, float rangeFactor) const;
    bool AreAllWeaponsInRange(const cSpaceEntity& target, float rangeFactor) const;
    void StopAttack() { StopPods(); }

    // Membership, deployment and landing.

    /// A group left without ships is destroyed.
    void LeaveGroup();
    cGroup* GetGroup() const { return m_Group; }

    void SetDeployedNear(cSpaceEntity* entity);
    cSpaceEntity* GetDeployedNear() const { return m_DeployedNear.Get(); }
    void SetDeployed(bool deployed);

    /// Flies down to the planet and is consumed by it.
    void LandOnPlanet(cPlanet& planet);

    /// How the travelling kinds end a trip at their target: through a jump node the whole group jumps; at a planet,
    /// when ForceSelfDestroyAndLanding is set, the ship lands (its group's hero is let go first); elsewhere the trip
    /// just ends.
    void EndTripAt(cSpaceEntity* target);

    void RepairNearbyShips(float dt);
    void RecycleOther(float dt);
    void StartScenarioLinks();

    // Links.

    void SetAutoAttackTarget(cSpaceEntity* target, cPod* pod);
    cSpaceEntity* GetAutoAttackTarget() const { return m_AutoAttackTarget.Get(); }
    cPod* GetAutoAttackTargetPod() const { return m_AutoAttackTargetPod; }
    void SetLastRepairedGroup(cGroup* group);
    cGroup* GetLastRepairedGroup() const { return m_LastRepairedGroup.Get(); }

    /// In the owner's statistics, as produced or as lost, by the ship's kind; n may be negative.
    void CountInStatistics(bool produced, int n);

    // Effects of the type.

    void StartMiningEffect(cSpaceEntity& target);
    void StopMiningEffect();
    void StartTractorEffect(cSpaceEntity& target, float time);
    void StopTractorEffect();
    void PlayProductionBeginEffect(float time);
    void PlayProductionEndEffect();
    void PlayTeleportInEffect();
    void StopTeleportInEffect();
    void PlayTeleportOutEffect();
    void StopTeleportOutEffect();

    // Event handlers, named in the member table.

    void OnAutoAttackTargetDeath();
    void OnLastRepairedGroupDeath();
    void DeployedNearDeath();
    void OnDeathEvent() { Death(); }

    // Capabilities of the type, with the deployed state.

    bool IsReady() const { return !Type().m_SelfDeployable || m_Deployed; }
    bool CanAttack() const { return Type().m_AttackCapable && IsReady(); }
    bool CanMove() const { return Type().m_MoveCapable && !m_Deployed; }
    bool IsActiveReloadBase() const { return Type().m_ReloadBase && m_Deployed; }
    bool IsActiveRepairBase() const { return Type().m_RepairBase && !IsUndeployed(); }
    bool IsJumpBase() const { return Type().m_JumpBase; }
    bool IsMineBase() const { return Type().m_MineBase; }
    bool CanBeReloaded() const { return Type().m_Reloadable && !m_Deployed; }
    bool IsRepairable() const { return Type().m_Repairable; }
    bool CanJump() const { return Type().m_JumpCapable && !m_Deployed; }
    bool IsWreckageBase() const { return Type().m_WreckageBase; }
    bool IsRadarRangeForceVisible() const { return Type().m_RadarRangeForceVisible; }
    bool IsMilitaryBase() const { return Type().m_MilitaryBase; }
    bool IsProbe() const { return Type().m_Probe; }
    bool IsSupplyShip() const { return Type().m_SupplyShip; }
    bool IsVarekShip() const { return Type().m_VarekShip; }
    bool IsVarekCommCenter() const { return Type().m_VarekCommCenter; }
    bool IsUndeployed() const { return Type().m_SelfDeployable && !m_Deployed; }
    bool IsMineDeployer() const { return Type().m_MineDeployer; }
    bool CanColonize() const { return Type().m_Colonization; }
    bool IsPopulationTransporter() const { return Type().m_PopulationTransporter; }
    bool IsJumpNodeInhibitor() const { return Type().m_JumpNodeInhibitor; }
    bool IsJumpNodeSignaller() const { return Type().m_JumpNodeSignaller; }
    bool IsAttackableByAI() const { return Type().m_AttackableByAI; }
    bool CanSneak() const { return Type().m_Sneak; }
    bool PlayerCanCommand() const { return Type().m_PlayerCanCommand; }
    bool HasSpecialMove() const { return Type().m_SpecialMove; }
    bool HasSelectionSound() const { return Type().m_SelectionSound; }
    int GetClassSize() const { return Type().m_ClassSize; }
    int GetFastSelectionGroup() const { return Type().m_FastSelectionGroup; }

    /// The type's speed, before any limit of the group.
    float GetBaseSpeed() const { return Type().m_Speed; }

    const cBaseShip& Type() const { return *static_cast<const cBaseShip*>(m_Base); }
    const cBaseShip* GetBase() const { return static_cast<const cBaseShip*>(m_Base); }

    // The movement controller reads these and the attack target every step, and the group controller the attack
    // passes after them, so they lie side by side, next to the end of the mobile entity's part that the controller
    // reads too.
    cGroup* m_Group = nullptr;
    cPod* m_AutoAttackTargetPod = nullptr;
    float m_JumpNodeCountDown = 0; ///< Counted by a jump node while the ship passes it.
    int m_FormationIndex = 0;      ///< The ship's place in its group's formation.

private:
    tEntityLink<cSpaceEntity, &cShip::OnAutoAttackTargetDeath> m_AutoAttackTarget{this};

public:
    // The group controller's attack passes, kept with the ship so that they are saved with it.

    tVec3<float> m_PassPoint{0, 0, 0};
    int32_t m_PassPhase = 0;
    float m_PassTicks = 0;

    float m_MaxWeaponRange = 0;   ///< The largest range of the working weapons.
    float m_MaxWeaponReachSq = 0; ///< The largest (mount distance + range) squared.

    // Saved members.

    CString m_DeployedTo; ///< The asteroid that the level deploys the ship at.
    bool m_Deployed = false;
    cSpaceEntity* m_ActiveResCollectTarget = nullptr; ///< Saved, and set by nothing.
    cSpaceEntity* m_ActiveRepairTarget = nullptr;     ///< Saved, and set by nothing.
    bool m_UnderRecycling = false;
    float m_NewIncome = 0;
    float m_Income = 0;
    bool m_AutoAttackTargetBlocked = false; ///< Saved, and set by nothing.
    bool m_CanMakeWreck = true;
    bool m_DestructedByScript = false; ///< Not saved; a script's destruction leaves a wreck.
    /// Set once the ship has begun to land: a landed ship is not lost, so its removal counts nothing. Not saved; a
    /// loaded ship takes it from SelfDestroyAndLanding.
    bool m_LossWaived = false;
    CString m_OriginalGroupStringID; ///< The group's identifier when the ship died.
    int m_TractorEffectEntityID = 0;
    float m_TractorEffectTime = 0;

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The controller's attack passes and the two weapon reaches.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    CString GetStateText() const override;

    /// The group's box of its ships follows.
    void OnPlacementChanged() override;

private:
    void MineDeployedAsteroid(float dt);
    void ApplyDamageModifiers(float dt);
    void PlayLowHPReply(float before, float after);
    bool IsSameOwnerShot(const cBulletEntity* projectile) const;
    /// The wreck type, or null, with a line in the debug log, when the game's data cannot give it.
    static const cBaseProduct* FindWreckType();
    void MakeWreck(bool breakUp);
    void StartEffect(int slot, cSpaceEntity* target, bool fromRotor, float headStart);
    void StopEffect(int slot);
    int GetStatisticsKind() const;
    CString GetJobText() const;
    CString GetBaseStatusText() const;

    tEntityLink<cSpaceEntity, &cShip::DeployedNearDeath> m_DeployedNear{this};
    tEntityLink<cGroup, &cShip::OnLastRepairedGroupDeath> m_LastRepairedGroup{this};
};
