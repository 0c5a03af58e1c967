#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Quat.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Math/Vec3.h"
#include "game/Effects/EffectTarget.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Core/EntityLink.h"
#include "game/Entities/Core/OwnedEntity.h"

#include <array>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

class c3dNode;
class cBulletEntity;
class cDroneController;
class cEffectServer;
class cModel;
class cPod;
class cScene;
class cSolarSystem;
class cVellocModelAnimator;
class cSurfacePod;
class cDrivePod;
class cWeaponPod;
struct line3;
struct sphere3;

/// Everything that exists in a solar system: ships and groups, planets, suns, nebulae, jump nodes, wreckage and the
/// other space objects. It adds to the owned entity the hull hit points, an automatic rotation and straight move, the
/// dying state, the solar system it is in, the model with its animator and effects, the pods, and the hidden and
/// map-mode flags. Its position, rotation and size live in the model.
class alignas(64) cSpaceEntity : public cOwnedEntity, public cEffectTarget
{
    DECLARE_PRODUCT(cSpaceEntity, cOwnedEntity, 22);
    using cDefinition = cBaseSpaceEntity;

    /// What Status holds.
    enum eStatus : int
    {
        STATUS_ALIVE = 0,
        STATUS_DYING = 1 ///< Dying or destroyed.
    };

    cSpaceEntity();
    ~cSpaceEntity() override;

    /// Logs the destruct data, then the entity's own destruction.
    void DeleteSelf() override;

    /// Takes the hit points, the automatic rotation, the effects, the animator and the drone controller of the type.
    /// The derived kinds load their model after it and hand it over with SetModel.
    void InitFromBase(const cBaseProduct& base) override;

    /// "Pos", "Scale", "Rot", "AutoRotation", "AutoMove", "Hidden" and "IsSigned".
    void ReadInstanceParameters(const cIASection& section) override;

    /// After a load: the pods, which the entity's own record holds, find their owner, design slot and targets.
    void ResolveReferences() override;

    /// After a load: fills the pod places that the save left empty, puts the model into its solar system's scene and
    /// starts the refreshes again.
    void Startup() override;

    /// Hands the model to the effects. It may run twice.
    void FinishCreation() override;

    /// Creates the pods, starts the refreshes and the automatic effects.
    void StartScenario() override;

    /// Status is alive and the entity is not hidden.
    bool IsAlive() const override;

    /// Also gives every drive pod the new owner's colour.
    void SetOwner(cEmpire* owner) override;

    // Damage, repair and death.

    virtual void SetLastAttacker(cSpaceEntity* attacker);

    /// Drops the animator and the model. The argument is not used.
    virtual void ReleaseModel(int unused = 0);

    /// Shows or hides the model and the effects by Hidden and MapModeOnly.
    virtual void UpdateHiddenState();

    /// The surface pod that holds the point; a shield only if no other pod does. Null while dying.
    virtual cPod* FindPodAt(const tVec3<float>& point);

    /// The surface pod that the ray meets first, with the point and the surface normal when asked. Null while dying.
    virtual cPod* FindPodHitByRay(const line3& ray, tVec3<float>* point = nullptr, tVec3<float>* normal = nullptr);
    /// Null exactly when FindPodHitByRay is. Otherwise a pod that the ray meets: not always the pod that
    /// FindPodHitByRay gives, though always that very pod when one of the pods stands for another entity, as a
    /// satellite's controller does. It asks the pods in their order and stops at the first that the ray meets. For
    /// whoever needs to know only whether the ray meets the entity.
    virtual cPod* FindAnyPodHitByRay(const line3& ray);

    /// An area blast on the hull pods.
    virtual void OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile);

    /// A direct hit on the hull, which may kill.
    virtual void DamageHP1(float damage, cBulletEntity* projectile);

    /// Damage that a mission script orders: every surface pod takes a random amount between the two, then the hull.
    virtual void ScriptDamageHP(float hullDamage, float podMin, float podMax, bool withEffect, cSpaceEntity* attacker);

    virtual void SetStranded(bool stranded);
    virtual void SetInvulnerable(bool invulnerable);

    /// Full hit points.
    virtual void RestoreHP();

    /// While an automatic move runs, towards its target at its speed; else zero.
    virtual tVec3<float> GetVelocity() const;
    virtual float GetSpeed() const;

    /// Where others aim at it: here its position.
    virtual tVec3<float> GetPredictedPosition() const;

    /// Clamped to 0 and the maximum; nothing while dying. It never kills.
    virtual void AddHP(float amount);

    /// A negative percentage sets no limit. A negative amount may kill.
    virtual void RepairHP(float amount, float maxHPPercentage);

    /// A hook for the entities that a ship tells its group about.
    virtual void NotifyEntity(cSpaceEntity* entity);

    virtual float GetHPPercent() const;

    /// The highlight fades in or out on the real-time server.
    virtual void StartHighlight();
    virtual void StopHighlight();

    /// -1 for none. Also moves the model into that system's scene, and an obstacle into its list.
    virtual void SetSolarSystem(int solarSystemID);

    /// Every weapon drops its target.
    virtual void StopPods();

    /// The per-frame work of the running effects.
    virtual void RefreshEffects();

    /// The graphics refresh of the effects, and the developer information of a highlighted entity.
    virtual void RefreshGfx();

    /// The developer overlay, while the entity is highlighted at the developer level: the aim of its weapons.
    virtual void GetDebugInfo();

    /// The cached size is the model's bounding radius, 0 without a model.
    virtual void RecalculateSize();
    virtual float GetRadius() const;
    virtual float GetOuterRadius() const;

    /// The type's flag, unless the entity is frozen.
    virtual bool IsAttackable() const;

    /// Fires the destroyed event, stops the effects, lets the pods die and starts the dying drift. Once only.
    virtual void Death();

    /// Drifts and counts down; at the end it destroys the entity.
    virtual uint32_t DyingRefresh();

    /// What stands for it in orders and selection: itself here, a ship's group.
    virtual cSpaceEntity* GetControlUnit();

    /// Hiding fires the changed event.
    virtual void SetHidden(bool hidden);
    virtual void SetMapModeOnly(bool mapModeOnly);
    virtual void SetEffectsHidden(bool hidden);

    /// Here: not hidden, whoever asks.
    virtual bool IsVisibleTo(const cEmpire* empire) const;

    /// In the solar system on view, and not hidden.
    virtual bool IsInShownSolarSystem() const;

    /// The name, or the type's class word without one.
    virtual CString GetDisplayName() const;

    /// "Name - Class", or the class word alone.
    virtual CString GetFullName() const;

    /// Where the camera aims at it.
    virtual tVec3<float> GetCenterPosition() const;

    /// A pod calls it after it took its values from its invention.
    virtual void OnPodUpdated();

    /// Of the model; the origin without one.
    virtual tVec3<float> GetPosition() const;

    virtual float GetMaxHP() const;
    virtual float GetHP() const;

    /// A line for the player; empty here.
    virtual CString GetStatusText() const;

    /// The entity's value of a modifier type; 0 here.
    virtual float GetModifier(int modifierType) const;

    /// Of the first working shield: how far the hull stands above the shield's threshold, in percent.
    virtual float GetShieldReservePercent() const;

    /// The working drives' hit points against all drives' maxima; 100 without drives.
    virtual float GetDrivePercent() const;

    /// Kill credit for what this entity destroyed; nothing here.
    virtual void OnEnemyKilled(cSpaceEntity* victim);

    /// A pod calls it when its range may have changed; nothing here.
    virtual void UpdateWeaponRange();

    // Placement, all through the model.

    void SetPosition(const tVec3<float>& position);
    const quat& GetRotation() const;
    void SetRotation(const quat& rotation);
    const tVec3<float>& GetSize() const;
    void SetSize(const tVec3<float>& size);

    /// The translation of the model's world matrix, which differs from the position under a parent node.
    tVec3<float> GetWorldPosition() const;

    /// On the 800 x 600 virtual screen, seen by the scene's camera; (1000000, 1000000) behind it.
    tVec2<float> GetScreenPosition(const cScene& scene) const;

    // Moves and switches.

    /// A straight move at the default speed, or at that one.
    void MoveTo(const tVec3<float>& target);
    void MoveTo(const tVec3<float>& target, float speed);

    /// Exactly -1 restores the default speed.
    void SetMoveSpeed(float speed);

    void SetFreezed(bool freezed);
    bool IsStrandedInAnimMode() const;

    /// Whether a jump node is bringing this entity in; for a group, any of its ships.
    bool FindJumpNodeFor() const;

    int GetSolarSystemID() const { return m_SolarSystemID; }

    /// The index alone, without the obstacle lists, the scene and the effects that SetSolarSystem moves along: for an
    /// entity that is being put together.
    void SetSolarSystemID(int solarSystemID);

    /// Only when the identifier is not -1.
    cSolarSystem* GetSolarSystem() const;

    /// Takes the model, recomputes the size and gives the model to the effects.
    void SetModel(std::unique_ptr<cModel> model);
    cModel* GetModel() const { return m_Model.get(); }

    void SetModelAnimator(std::unique_ptr<cVellocModelAnimator> animator);
    cVellocModelAnimator* GetModelAnimator() const { return m_ModelAnimator.get(); }

    cEffectServer* GetEffects() const { return m_Effects.get(); }
    cDroneController* GetDroneController() const { return m_DroneController.get(); }
    cSpaceEntity* GetLastAttacker() const { return m_LastAttacker.Get(); }

    /// Shows the hidden state again.
    void UpdateModel() { UpdateHiddenState(); }

    /// Subscribes or removes the highlight fade as it is needed.
    void UpdateGfxRefresh();

    /// The line of a destroyed entity, then Status dying; the drone controller, animator and model go.
    void LogDestructData();

    // Pods.

    const std::vector<tProductPtr<cPod>>& GetPods() const { return m_Pods; }

    /// The weapon pods among the pods, in their order. The weapons' reach is tested on every step.
    const std::vector<cWeaponPod*>& GetWeaponPods() const { return m_WeaponPods; }
    /// The drive pods among the pods, in their order.
    const std::vector<cDrivePod*>& GetDrivePods() const { return m_DrivePods; }

    /// The area blast on a list of pods: every hull pod but the shields within the radius.
    void DamageHP2(const std::vector<tProductPtr<cPod>>& pods, const sphere3& blast, float damage,
                   cBulletEntity* projectile);

    float ComputeShieldReservePercent(const std::vector<tProductPtr<cPod>>& pods) const;

    /// 100 less 100 times the first shield's damage multiplier; 0 without a shield.
    float GetShieldPercent() const;
    int CountDrivePods() const;
    bool HasECMPod() const;
    float GetECMRadius() const;
    float GetECMChancePercent() const;

    /// Appends every idle weapon pod of the list to the list of its group of pod types.
    static void SortIdleWeaponPods(std::vector<cWeaponPod*>& cannons, std::vector<cWeaponPod*>& turrets,
                                   std::vector<cWeaponPod*>& blasters, const std::vector<tProductPtr<cPod>>& pods);
    /// The same over the weapon pods alone, as GetWeaponPods lists them.
    static void SortIdleWeaponPods(std::vector<cWeaponPod*>& cannons, std::vector<cWeaponPod*>& turrets,
                                   std::vector<cWeaponPod*>& blasters, const std::vector<cWeaponPod*>& weapons);

    /// What one round of handing targets to an entity's idle weapons has found out. Offering a target only looks: while
    /// a round runs nothing moves, dies or changes its pods. So a group's nearest active member stays the one found
    /// first, and a weapon that refused a target would refuse it again, and leave the same state behind.
    class cOfferRound
    {
    public:
        /// `from` is the entity's world position, which the nearest members are measured from.
        explicit cOfferRound(const tVec3<float>& from) : m_From(from) {}

        cSpaceEntity* NearestActiveMember(cSpaceEntity& candidate);
        bool WasRefused(const cWeaponPod& weapon, const cSpaceEntity& target, int targetPart) const;
        void NoteRefusal(const cWeaponPod& weapon, const cSpaceEntity& target, int targetPart);

    private:
        struct cNearest
        {
            const cSpaceEntity* m_Candidate;
            cSpaceEntity* m_Member;
        };
        struct cRefusal
        {
            const cWeaponPod* m_Weapon;
            const cSpaceEntity* m_Target;
            int m_TargetPart;
        };

        // A round rarely meets more than a few groups and refusals; what does not fit is asked again.
        static constexpr size_t KEPT = 8;

        tVec3<float> m_From;
        std::array<cNearest, KEPT> m_Nearest;
        std::array<cRefusal, KEPT> m_Refused;
        size_t m_NearestCount = 0;
        size_t m_RefusedCount = 0;
    };

    /// Gives the idle weapons of the list each candidate in this solar system in turn, aimed at that part of it; a
    /// group stands for its active member nearest to this entity. The second form shares one round between several
    /// lists, whose candidates must not change while it runs.
    void AssignWeaponTargets(const std::vector<cWeaponPod*>& weapons, std::span<cSpaceEntity* const> candidates,
                             int targetPart);
    void AssignWeaponTargets(const std::vector<cWeaponPod*>& weapons, std::span<cSpaceEntity* const> candidates,
                             int targetPart, cOfferRound& round);

    // cEffectTarget.

    cModel* Model() const override { return m_Model.get(); }
    std::optional<tVec3<float>> IntersectRay(const line3& ray) override;
    cEventHolder& Events() override { return GetEvents(); }

    const cBaseSpaceEntity* GetBase() const { return static_cast<const cBaseSpaceEntity*>(m_Base); }

    // Timer callbacks.

    /// The rotation and the straight move, 50 times a second while either runs.
    uint32_t SpaceEntity_Refresh();

    /// Once a second.
    uint32_t RareRefresh();

    /// The highlight fade, 100 times a second of real time while it runs.
    uint32_t SpaceEntity_RefreshGfx();

    // What the steps of a battle read of nearly every entity, in the cache line after the owned entity's part (the
    // class starts a line): whether it lives and may move or be hurt, its size, solar system and model, and the pods
    // that rays ask. The weapon and drive pods fill the next line.
    int m_Status = STATUS_ALIVE; ///< Saved "Status".
    float m_HP = 0.0f;           ///< Saved.
    float m_CachedSize = 0.0f;   ///< The model's bounding radius.
    bool m_Hidden = false;       ///< Saved.
    bool m_Stranded = false;     ///< Saved; it cannot move.
    bool m_Invulnerable = false; ///< Saved; damage is ignored, repair is not.
    bool m_Freezed = false;      ///< Saved.

protected:
    std::unique_ptr<cModel> m_Model;

private:
    /// A pod with a hit volume, and whether it is a shield: the point and ray queries ask every one of these for
    /// each shot, so they walk this list instead of testing the kind of every pod.
    struct cHullPod
    {
        cSurfacePod* m_Pod;
        bool m_IsShield;
    };
    std::vector<cHullPod> m_HullPods;      ///< Borrowed from m_Pods, in their order.
    int m_SolarSystemID = -1;              ///< Saved; -1 for none.
    bool m_HullPodsStandForOthers = false; ///< One of them answers for another entity.
    std::vector<cWeaponPod*> m_WeaponPods; ///< Borrowed from m_Pods.
    std::vector<cDrivePod*> m_DrivePods;   ///< Borrowed from m_Pods.

public:
    bool m_RefreshNeededOnce = false;   ///< Saved; the rotation axis is still in the entity's own frame.
    float m_DyingCountDown = 0.0f;      ///< Saved; seconds left before a dying entity goes.
    float m_DyingSpeed = 0.0f;          ///< Saved; its drift.
    bool m_RotateNeeded = false;        ///< Saved.
    float m_RotateSpeed = 0.0f;         ///< Saved; radians a second.
    tVec3<float> m_RotateAxis{0, 0, 0}; ///< Saved; not normalised.
    bool m_GfxRefreshActive = false;    ///< The highlight fade is subscribed.
    float m_MoveSpeed = 0.0f;           ///< Saved.
    float m_DefMoveSpeed = 0.0f;        ///< Saved.
    bool m_MoveSpeedOverloaded = false; ///< Saved.
    bool m_MoveNeeded = false;          ///< Saved; a straight move to MoveTarget runs.
    tVec3<float> m_MoveTarget{0, 0, 0}; ///< Saved.
    bool m_HighlightOn = false;
    float m_HighlightLevel = 0.0f;         ///< 0 to 1.
    float m_HoverLevel = 0.0f;             ///< 0 to 1; the star map sets it.
    tVec2<float> m_LabelPos{-1, -1};       ///< Where the star map last put its name label; (-1, -1) for nowhere.
    bool m_MapModeOnly = false;            ///< Hides the model like Hidden; not saved.
    bool m_Signed = false;                 ///< Saved.
    int m_DebugPodIndex = 0;               ///< The developer overlay's pod.
    std::vector<cEntity*> m_EnemyMissiles; ///< Saved; the missiles that aim at it. Not owned.
    int m_DeathEffectIndex = -1;           ///< Handed to the body pods at death; -1 lets each choose.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The model's state, the drone controller's members and the pods by the identifiers of their descriptions.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    /// Position, rotation and radius, by their bit patterns.
    uint32_t GetSyncChecksum() const override;
    CString GetStateText() const override;

    /// The start-up step that hides the nodes of disabled hull pods, and the model of an inactive small ship.
    void UpdatePodNodes();

    /// The version of the saved game being read; a record read outside one (a copy of the state, a test) is of
    /// today's form.
    static int LoadedSaveVersion();

    /// Told after anything that may move the centre or change the radius that rays test: the position, the model or
    /// its size. Nothing here.
    virtual void OnPlacementChanged() {}

    /// Told after the solar-system index has changed, also by SetSolarSystemID. Nothing here.
    virtual void OnSolarSystemIDChanged() {}

    std::unique_ptr<cVellocModelAnimator> m_ModelAnimator;
    tProductPtr<cDroneController> m_DroneController;
    std::vector<tProductPtr<cPod>> m_Pods; ///< One place per pod description of the type; a place may be empty.
    std::unique_ptr<cEffectServer> m_Effects;

private:
    void OnLastAttackerLost() { m_LastAttacker.Forget(); }

    void RotationStep(float dt);
    bool MovementStep(float dt); ///< False if an arrival listener ended the entity.
    void ColourDrives();
    bool IgnoresDamageFrom(const cSpaceEntity* shooter) const;
    void CountDamageDealt(const cSpaceEntity* shooter, float damage) const;
    void LogHit(float damage) const;
    void LetPodsDie();
    void SwitchOffAlphaGlow();
    /// Sets the scene flag of every 3D object below the node, at any depth.
    static void FlagModelObjects(c3dNode& node);
    static void HidePodNode(cSurfacePod& pod);
    static void HideTree(c3dNode& node);
    /// The pods of a kind: a copy for loops whose pods may act on the entity, a view for queries.
    template <class Pod> std::vector<Pod*> PodsOfKind() const
    {
        std::vector<Pod*> pods;
        for (const tProductPtr<cPod>& pod : m_Pods)
            if (Pod* kind = KindCast<Pod>(pod.get()))
                pods.push_back(kind);
        return pods;
    }

    template <class Pod> auto PodsView() const
    {
        return m_Pods | std::views::transform([](const tProductPtr<cPod>& pod) { return KindCast<Pod>(pod.get()); }) |
               std::views::filter([](const Pod* pod) { return pod != nullptr; });
    }

    /// Lists the weapon, the drive and the hull pods again; whatever changes the pods calls it when it is done, and
    /// forgets them before it frees pods.
    void ListPodsByKind();
    void ForgetPodsByKind();
    void SavePods(cByteWriter& writer) const;
    void LoadPodsByPlace(cByteReader& reader);
    void LoadPodsByName(cByteReader& reader);
    std::optional<size_t> FindPodPlace(const CString& id) const; ///< Of the first description with that identifier.

    bool IsPlainSpaceObject() const;
    bool IsBackgroundSphere() const;

    // What it asks of the world around it: the game's mode, the editor, the shown solar system and the script.
    static int ModelAnimatorChannel();
    static bool IsEditorActive();
    static int DebugDisplayLevel();
    void AttachModelToScene();
    /// After a load: the obstacle lists are the world's and are not saved, so an obstacle joins its system's again.
    void RejoinObstacleList();
    void StartDroneController();
    void DeleteDroneController();
    void NotifyScriptOfArrival();
    void NotifyScriptOfDeath();

    // What it asks of ships, groups, projectiles and carriers.
    static cSpaceEntity* ShooterOf(const cBulletEntity* projectile);
    bool IsShip() const;
    bool IsUnderProduction() const;
    bool CanDieLong() const;                  ///< Not a ship, or one that leaves a wreck or that a script detonates.
    const CString* FindGroupStringID() const; ///< Of a ship's group; null otherwise.
    void RevealShooterToAllies(cSpaceEntity* shooter);
    void PlayEnemyDestroyedReply(const cSpaceEntity* shooter);
    void DestroyDrones();
    void HideModelOfInactiveShip();
    cSpaceEntity* NearestActiveMemberTo(const tVec3<float>& point); ///< A group's; anything else is itself.

    tEntityLink<cSpaceEntity, &cSpaceEntity::OnLastAttackerLost> m_LastAttacker{this};
    bool m_InRefresh = false; ///< SpaceEntity_Refresh runs, and carries on a move that its listeners start.
};
