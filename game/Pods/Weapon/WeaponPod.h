#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Quat.h"
#include "COMMON/Scene/Nodes/NodeRotationSource.h"
#include "game/Pods/HitEllipsoid.h"
#include "game/Pods/SurfacePod.h"
#include "game/Pods/Weapon/LineOfFireBlockers.h"
#include "game/Pods/Weapon/ShotParameters.h"

#include <cstring>
#include <optional>
#include <vector>

struct cCameraView;

/// A weapon turret: read from a section named "Weapon". It names the model nodes that form the weapon and its turning
/// limits; what it does in combat comes from its invention.
class cBaseWeaponPod : public cBaseSurfacePod
{
    DECLARE_KIND(cBaseWeaponPod, cBaseSurfacePod);

    cBaseWeaponPod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes);

    /// A node that stands where a weapon cannot turn it: `m_Node` should be `m_Above` or its direct child, as the
    /// description spells both. An empty `m_Node` is a turret without a barrel.
    struct cMisplacedNode
    {
        CString m_Above;
        CString m_Node;
    };

    /// The first node of the model that a weapon of this description would find out of place as it is built: its
    /// barrel not under its turret, a muzzle not under its barrel, a turret without a barrel. Nodes that the model
    /// lacks are left to whoever looks for them by name.
    std::optional<cMisplacedNode> FindMisplacedNode(const c3dNode& model) const;

    int m_DeathEffectSlot = -1;
    float m_MaxHPPercent = 0;
    CString m_TurretObjName;
    CString m_BarellObjName;
    std::vector<CString> m_MuzzleObjName;
    int m_DelayForLostTarget = 0; ///< Refresh calls after the last lock before it turns back to rest.
    float m_TurretMinAngle;       ///< Radians.
    float m_TurretMaxAngle;
    float m_BarellMinAngle;
    float m_BarellMaxAngle;
};

/// A named node of the owner's model: the name is saved and the node found again by it.
struct cSubObjectLink
{
    t3dLink<c3dNode> m_Node; ///< Ahead of the name: the lock reads only the node.
    CString m_Name;

    c3dNode* Get() const { return m_Node.Get(); }
};

/// A live weapon turret: a turret that turns about its local z axis, a barrel that tilts about its local y axis and
/// muzzles from which projectiles leave. It aims at one pod of a target, locks on with lead and fires projectiles
/// from a pool of its own. Its turret and barrel nodes make the rotations of its present angles when they are read: it
/// is their rotation source. Aligned to a cache line, so that its fields fall in lines as the order below intends;
/// final, so that its own calls of its virtual operations go straight to its bodies, and the refresh reads no virtual
/// table.
class alignas(64) cWeaponPod final : public cSurfacePod, private cNodeRotationSource
{
    DECLARE_PRODUCT(cWeaponPod, cSurfacePod, 115);

    /// Which pods of a target to aim at; body pods when none of the kind works.
    enum eTargetPart : int
    {
        TARGET_ANY = 0,
        TARGET_WEAPONS = 1,
        TARGET_DRIVES = 2
    };

    cWeaponPod() = default;
    cWeaponPod(const cBaseWeaponPod* description, cInventionPod* inventionPod, cSpaceEntity* owner);
    ~cWeaponPod() override;

    /// After a load: binds to the model again and takes its numbers, keeping its pool of projectiles.
    void Startup() override;
    void RestoreHP() override { m_HP = GetMaxHP(); }
    /// New numbers, and the pool starts afresh: shots in flight end theirs and go. A weapon that had no numbers yet
    /// keeps its pool.
    void UpdateFromInvention() override;
    void BindToModel(c3dNode* model) override;

    float GetDistance(const tVec3<float>& point) override;
    bool IsPointInside(const tVec3<float>& point) override;
    int IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray) override;
    int IntersectProbe(tVec3<float>* point, tVec3<float>* normal, const cRayProbe& ray) override;
    bool DoesRayStartInside(const cRayProbe& ray) override;

    /// Enabled, not stunned, with hit points and its upkeep paid. Here, so that the refresh and the lock, which ask it
    /// of every weapon at every step, test the flags in place.
    bool IsWorking() const override { return m_Enable && m_StunCount == 0 && m_HP > 0 && !m_NoMoneyForUpkeep; }
    void Kill() override;
    void RepairHP(float hp, float maxHpPercent) override;
    void DamageHP(float amount, cBulletEntity* source) override;
    void ScriptDamageHP(float amount, bool withEffect) override;

    /// A stun of the strength that the owner's stun-time modifier gives.
    void StunDefault() override { Stun(m_ShotParameters.m_StunTimeFactor); }

    float GetMaxHP() const;
    const cBaseWeaponPod* GetWeaponDescription() const;
    const cShotParameters& GetShotParameters() const { return m_ShotParameters; }

    /// Aims at the nearest working pod of the part's kind and locks on. Returns whether the target is seen.
    bool SetTarget(cSpaceEntity* entity, int targetPart);

    /// Aims at a pod that the caller chose; with no entity it drops the target.
    bool ChangeTarget(cSpaceEntity* entity, cSurfacePod* pod);

    /// Loads a projectile type, with its effects, pictures and sounds, so that no battle reads them at its first
    /// shot and the game does not grow while it plays. A type without a definition file, or one that cannot be
    /// loaded, is left to the first shot.
    static void LoadProjectileType(const CString& name);

    /// The working pod of the part's kind nearest to the position; body pods when none of the kind works.
    static cSurfacePod* ChooseTargetPod(cSpaceEntity* entity, int targetPart, const tVec3<float>& position);

    /// Whether the target can be engaged now, with the angles that point the weapon at it. Drops it otherwise.
    void LockTarget();

    void OnTargetDeath(cRoot* argument);

    /// A pooled projectile that goes by other means, as at the end of a level, leaves the pool.
    void OnBulletDestroyed(cRoot* bullet);

    /// The periodic work: aiming error, lock, turning and firing.
    uint32_t Refresh20();

    /// A free projectile of the pool, or a new one; null without a projectile type.
    cBulletEntity* CreateBullet();

    /// Destroys the pooled projectiles that are not in use and lets the others end their flight first.
    void ClearBulletContainer();

    /// Engaged: a visible target with its pod.
    bool IsEngaged() const;

    /// What the barrel's fit would answer, where that is certain without the barrel's frame.
    enum class eSureFit
    {
        UNKNOWN,
        FITS,
        FAILS
    };
    /// The fits toward an aim point as a lock weighs them: whether the turret fits, whether the barrel then fits as
    /// its frame tells, and what the quick answer that the lock of an offered target asks first says of the barrel.
    struct cFitAnswers
    {
        bool m_TurretFits = false;
        bool m_BarellFits = false;
        eSureFit m_Sure = eSureFit::UNKNOWN;
        float m_TurretAngle = 0; ///< As fitted, where the turret fits.
        float m_BarellAngle = 0; ///< As fitted, where both fit.
        /// What the fit that the weapon keeps from one lock to the next answers: whether both fit, and the angles.
        bool m_KeptFits = false;
        float m_KeptTurretAngle = 0;
        float m_KeptBarellAngle = 0;
        /// What the barrel's frame made afresh, and not kept, answers of the barrel where the turret fits.
        bool m_FreshBarellFits = false;
        float m_FreshBarellAngle = 0;
    };
    cFitAnswers WeighFits(const tVec3<float>& aimPoint) const;

    // The developer view of the aim, drawn with the owner's developer information.

    /// A line along each muzzle as long as the range, the shoot cones of the selected muzzle, and the turning ranges
    /// of turret and barrel as fans; nothing while the shot parameters are unset.
    void GetDebugInfo() const;

    /// One fan at the node: the point `radius` along `radiusDirection`, turned about `sweepAxis` from `first` to
    /// `last` radians in steps of at most 10 degrees, then by `rotation`, placed at the node's local position and
    /// carried by its parent's world matrix without scale. The fourth axis is not used. Nothing without a node.
    void DrawAngleSector(const cCameraView& camera, const c3dNode* node, const quat& rotation,
                         const tVec3<float>& sweepAxis, const tVec3<float>& radiusDirection,
                         const tVec3<float>& unusedAxis, float first, float last, float radius, argb color) const;

    /// The fan's points: the node's world position, then one point for each step's end.
    static std::vector<tVec3<float>> AngleSectorPoints(const c3dNode& node, const quat& rotation,
                                                       const tVec3<float>& sweepAxis,
                                                       const tVec3<float>& radiusDirection, float first, float last,
                                                       float radius);

    /// Whether a turn of so many fiftieths of a second would leave the angles, their bits and the nodes as they are:
    /// the angles stand where they are wanted, or their damped moves are below their last bit while the nodes follow
    /// them. The refresh makes only the turns that are not; most turns of a battle are.
    bool IsTurnIdle(float steps) const;

    /// New rest rotations, which the nodes take at the next turn that moves an angle.
    void SetTurretRestRotation(const quat& rest);
    void SetBarellRestRotation(const quat& rest);

    cSurfacePod* GetTargetPod() const { return m_TargetPod; }
    cSpaceEntity* GetTargetEntity() const { return m_TargetEntity; }

private:
    /// A turn about one axis, kept with the angle it was made for.
    struct cKeptTurn
    {
        bool m_Known = false;
        float m_Angle = 0;
        quat m_Turn;
    };

    /// What a node's rotation is made from. Only floats, so that two compare bit for bit as bytes.
    struct cRotationSource
    {
        float m_OneNode = 0; ///< 1 when one node carries both turns.
        float m_TurretAngle = 0;
        float m_BarellAngle = 0;
        quat m_Rest;
    };

    /// A node's rotation, kept with what it was made from.
    struct cKeptRotation
    {
        bool m_Known = false;
        cRotationSource m_Source;
        quat m_Rotation;
    };

    /// The matrix of a rest rotation, kept with the rotation that it was made from.
    struct cKeptRestMatrix
    {
        bool m_Known = false;
        quat m_Rest;
        mat4x4 m_Matrix;
    };

    /// What the turret's frame is made from: the world frame of the node that carries it, its place there and its
    /// rest rotation. Only floats, so that two compare bit for bit as bytes.
    struct cTurretFrameSource
    {
        mat4x4 m_CarrierWorld;
        tVec3<float> m_Position{0, 0, 0};
        quat m_Rest;
    };

    /// What the barrel's frame is made from besides the turret's frame: the turret's angle, whether one node carries
    /// both turns, and the barrel's place and rest rotation. Only floats, so that two compare bit for bit as bytes.
    struct cBarellFrameSource
    {
        float m_TurretAngle = 0;
        float m_OneNode = 0;
        tVec3<float> m_Position{0, 0, 0};
        quat m_Rest;
    };

    /// The inverse of a frame, which carries world points into it, kept with what it was made from.
    template <class Source> struct tKeptFrame
    {
        bool m_Known = false;
        Source m_Source;
        mat4x4 m_FromWorld;
    };

public:
    // A battle refreshes thousands of weapons on every step, and their data does not stay in the cache from one step
    // to the next, so the fields lie in the order of the refresh, in lines of 64 bytes. A weapon that waits or turns
    // reads the line of the upkeep, enable and stun flags (the end of the pod and the start of the surface pod); the
    // line from here, which holds the table of the rotation source's operations (the surface pod ends on a line's
    // end, and the source's part of the weapon comes first after it), the clocks, the countdowns, the angles and the
    // turning speeds at the start of the shot parameters; the line of the turret and barrel nodes; and a line for each
    // node's turn. A node that follows the weapon calls it through that table: when it is read, and when another
    // weapon on the same turret takes it, as soon after this weapon's own turn as the next weapon's refresh.
    float m_HP = 0;
    float m_TimeAbsolute = 0; ///< Seconds of game time while it works.
    float m_TimeAccuracy = 0;
    float m_TimeLockTarget = 0;
    int m_DelayForLostTarget = 0;
    float m_DelayForFire = 0; ///< Fiftieths of a second until it may fire again.
    float m_TurretAngle = 0;
    float m_BarellAngle = 0;
    float m_TargetTurretAngle = 0;
    float m_TargetBarellAngle = 0;
    bool m_VisibleTarget = false;

private:
    // Whether the turret and barrel nodes follow the angles as the last turn left them: each one that a turn would
    // turn makes its rotation from them when read, or holds the one that they make. The angles change only in a turn,
    // the rest rotations only through their setters and a binding, which forget it, and a node that takes a rotation
    // from elsewhere tells the weapon; so while it holds, a turn that leaves the angles as they were, as the damped
    // turn of a weapon that waits for its target does nearly every step, has nothing to tell the nodes and reads none
    // of them.
    mutable bool m_NodesFollowAngles = false;

public:
    cShotParameters m_ShotParameters;

    // What the lock and a weapon that is ready to fire read besides.
    int m_SelectMuzzle = 0;
    std::vector<cSubObjectLink> m_Muzzles;
    float m_TurretAccuracy = 0;
    float m_BarellAccuracy = 0;

    // The turret and barrel nodes side by side; their names, which only binding and saving read, apart. The turret
    // and the barrel are the same node when one node carries both turns.
    alignas(64) t3dLink<c3dNode> m_Turret;
    t3dLink<c3dNode> m_Barell;
    CString m_TurretName; ///< The node's own name, saved: the node is found again by it.
    CString m_BarellName;

    // A turn reads a line for each node: its rest rotation and the rotation kept for it. Set through the setters below.
    alignas(64) quat m_TurretRestRotation;

private:
    // The rotations of the turret node and of a barrel node of its own. A weapon that waits for its target nudges its
    // angles by less than their last bit, so most turns ask again for the rotation of the same angles.
    mutable cKeptRotation m_TurretRotation;

public:
    alignas(64) quat m_BarellRestRotation;

private:
    mutable cKeptRotation m_BarellRotation;

    // The turns about the turret's z axis and the barrel's y axis: a weapon that follows its target often turns about
    // one of them only, and each turn costs a sine and a cosine. Not saved, since each is a function of its angle.
    mutable cKeptTurn m_TurretTurn;
    mutable cKeptTurn m_BarellTurn;

public:
    cSpaceEntity* m_TargetEntity = nullptr; ///< Held with a subscription to its destruction.
    cSurfacePod* m_TargetPod = nullptr;     ///< A pod of m_TargetEntity.

private:
    // The aim finds the frames of the turret and the barrel at rest for every lock.
    mutable cKeptRestMatrix m_TurretRestMatrix;
    mutable cKeptRestMatrix m_BarellRestMatrix;

    // A weapon on a ship that stands still finds the same turret frame lock after lock, and half the time, as the
    // target moves a little, the same turret angle and so the same barrel frame.
    mutable tKeptFrame<cTurretFrameSource> m_TurretAimFrame;
    /// Made in the kept turret frame, and forgotten whenever that is made anew.
    mutable tKeptFrame<cBarellFrameSource> m_BarellAimFrame;

public:
    std::vector<cBulletEntity*> m_BulletContainer;
    cHitEllipsoid m_Ellipsoid;

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;
    /// The shot parameters, which are not saved, for the member dump.
    CString GetStateText() const override;

private:
    void BindNodes();
    /// Binds the node of that name below the owner's model and keeps the node's own name; unbound when there is none.
    void BindNamedNode(t3dLink<c3dNode>& link, CString& boundName, const CString& name, const char* what,
                       quat* restRotation);
    void ChooseAimNodes();
    void RebindNodes(c3dNode* model);
    void CalcShotParameters();
    /// Turns the turret and barrel nodes to the present angles.
    void ApplyAngles();
    /// The rotation that the present angles give the node, the turret's or the barrel's, which the node asks for
    /// while it follows the angles.
    quat MakeRotation(const c3dNode& node) const override;
    void OnReleased(const c3dNode& /*node*/) const override { m_NodesFollowAngles = false; }
    /// After a turn: the node takes the rotation made from the source that `makeSource` gives, that of the present
    /// angles, when it is next read. Nothing when it follows the angles and the kept rotation, which it holds, was made
    /// from the same.
    template <class MakeSource> void FollowAngles(c3dNode& node, const cKeptRotation& kept, MakeSource makeSource);
    /// The turret and barrel nodes keep the rotations of the present angles, and no longer follow them.
    void EndFollowing();
    void SubscribeRefresh();
    void UnsubscribeRefresh();
    void Subscribe(cSpaceEntity& target);
    void ReleaseSubscriptions();
    /// Locks on to the target just set and subscribes to it, or drops it when the lock fails.
    void Engage(cSpaceEntity& target);
    /// The lock itself: whether the target is seen, with the wanted angles set when it is. Drops nothing. An offered
    /// target, which the line of fire nearly always refuses, has its line looked along before the barrel's frame is
    /// worked out wherever the barrel surely fits.
    bool Lock(bool offered);
    /// The rest of it for a target in range: the lead, the fits and the line of fire, where the ships of the owner's
    /// list are asked first when so told.
    bool LockInRange(const tVec3<float>& muzzle, const tVec3<float>& target, const tVec3<float>& offset, bool offered,
                     bool askBlockers);
    bool HasOneAimNode() const { return m_Turret.Get() == m_Barell.Get(); }
    bool UpdateEllipsoid();

    /// Where the aim point lies in the turret's frame at rest, and the turret's angle toward it before and after
    /// fitting it to the turret's range.
    struct cTurretAim
    {
        tVec3<float> m_InTurret{0, 0, 0};
        float m_Unfitted = 0;
        float m_Angle = 0;
    };
    bool FitTurretAngle(const tVec3<float>& aimPoint, cTurretAim& aim) const;
    /// The same with the inverse of the turret's frame at hand.
    bool FitTurretAngleIn(const mat4x4& fromWorld, const tVec3<float>& aimPoint, cTurretAim& aim) const;
    bool FitBarellAngle(const tVec3<float>& aimPoint, const cTurretAim& aim, float& barellAngle) const;
    /// The same with the inverse of the barrel's frame at hand.
    bool FitBarellAngleIn(const mat4x4& fromWorld, const tVec3<float>& aimPoint, float& barellAngle) const;
    /// Both fits, turret first, as the lock of a held target makes them; whether both fit. The outcome is kept.
    bool FitAngles(const tVec3<float>& aimPoint, cTurretAim& aim, float& barellAngle) const;

    /// What the fits read besides the turret's frame: the aim point, the present angles that each fitted angle is
    /// brought near, the turning limits, and the barrel's rest rotation and place. Only floats.
    struct cFitSource
    {
        tVec3<float> m_AimPoint{0, 0, 0};
        float m_TurretAngle = 0;
        float m_BarellAngle = 0;
        float m_TurretMinAngle = 0;
        float m_TurretMaxAngle = 0;
        float m_BarellMinAngle = 0;
        float m_BarellMaxAngle = 0;
        float m_OneNode = 0; ///< 1 when one node carries both turns.
        tVec3<float> m_BarellPosition{0, 0, 0};
        quat m_BarellRest;
    };

    /// The outcome of both fits, kept with what they read. It holds only while the kept turret frame does, which
    /// forgets it whenever it is made anew: the frame's own source (the carrier's world matrix, the turret's place and
    /// rest rotation) is the rest of what the fits read.
    struct cKeptFit
    {
        bool m_Known = false;
        cFitSource m_Source;
        bool m_TurretFits = false;
        bool m_BarellFits = false;
        cTurretAim m_Aim;
        float m_BarellAngle = 0;
    };
    /// Whether the turret's range is a full circle, so that it fits any aim point, with both nodes there.
    bool TurnsAllRound() const;
    /// For a turret that turns all round, which needs no fit of its own to be sure of, none for the aim.
    eSureFit SureBarellFit(const tVec3<float>& aimPoint, const cTurretAim* aim) const;
    /// Near where the aim point lies in the turret's frame at rest, found without that frame.
    tVec3<double> PlaceInTurret(const tVec3<float>& aimPoint, const c3dNode& turret, const mat4x4& carrierWorld,
                                float scaleSq) const;
    /// The inverses of the turret's frame and of the barrel's frame with the turret at that angle.
    const mat4x4& TurretFrameFromWorld(const c3dNode& turret) const;
    const mat4x4& BarellFrameFromWorld(const c3dNode& turret, const c3dNode& barell, float turretAngle) const;
    /// The inverse of the barrel's frame made afresh.
    mat4x4 MakeBarellFrameFromWorld(const c3dNode& turret, const c3dNode& barell, float turretAngle) const;
    tVec3<float> LeadAimPoint(const tVec3<float>& targetPosition) const;
    /// Whether a ship of the owner's list shows the line of fire toward the target blocked.
    bool IsLineOfFireShownBlocked(const tVec3<float>& muzzle, const tVec3<float>& offset);
    /// A target that the weapon holds is nearly always seen, and one that it is offered nearly always refused, mostly
    /// by a ship that stood in the way of one of the owner's weapons before: for those the ships of the list are asked
    /// first when so told.
    bool IsLineOfFireBlocked(const tVec3<float>& muzzle, const tVec3<float>& offset, bool askBlockers);
    /// For angles that fit: the target is seen unless the line of fire toward it is blocked. Whether it is clear.
    bool IsLineOfFireClear(const tVec3<float>& muzzle, const tVec3<float>& offset, bool askBlockers);
    /// The fitted angles with the present aiming errors.
    void SetWantedAngles(float turretAngle, float barellAngle);

    void RollAimingError();
    void CountDownLostTarget();
    void Turn(float steps);
#ifndef NDEBUG
    /// Stops unless each node that the turn would have told of the present angles holds the rotation that they make.
    void CheckNodesFollowAngles(bool turretMoved, bool barellMoved) const;
    /// Makes the turn that was found idle, and stops unless it left the angles and the nodes' following as they were.
    void CheckIdleTurn(float steps);
#endif

    /// The turn about the axis by the angle, made again only when the angle differs from the kept one.
    static const quat& KeptTurn(cKeptTurn& kept, const tVec3<float>& axis, float angle);
    /// What the present angles make of the turret node (with the barrel's turn when one node carries both) and of a
    /// barrel node of its own.
    const quat& TurretNodeRotation(bool oneNode) const;
    const quat& BarellNodeRotation() const;
    cRotationSource TurretRotationSource(bool oneNode) const;
    cRotationSource BarellRotationSource() const;
    static bool IsKeptFor(const cKeptRotation& kept, const cRotationSource& source);
    /// For values made of floats only, which have no padding: the same bytes are the same bits.
    template <class T> static bool IsSameBytes(const T& a, const T& b)
    {
        static_assert(sizeof(T) % sizeof(float) == 0 && alignof(T) == alignof(float));
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    /// The matrix of the rest rotation, made again only when that differs from the kept one.
    static const mat4x4& KeptRestMatrix(cKeptRestMatrix& kept, const quat& rest);
    void TryFire(float steps);
    /// The rest of the firing check, for a weapon that is ready and sees its target.
    void TryFireReady();
    void Fire();
    void OnDestroyed();

    // A weapon on a ship that stands still, locked on a target that stands still, fits the same aim point from the
    // same angles lock after lock: a third of the locks of a battle do.
    mutable cKeptFit m_KeptFit;

    /// The ships that last stood in the lines of fire of the owner's weapons: each weapon notes a ship that blocks its
    /// line in the lists of all of them. Not saved.
    cLineOfFireBlockers m_LineOfFireBlockers;
};

/// Fits an angle to a turning range, from the current angle: a full circle winds freely, otherwise a whole turn or,
/// when allowed, a half turn may bring it inside. False when it cannot be fitted.
bool FitAngleToRange(float& angle, float current, float minAngle, float maxAngle, bool allowHalfTurn);
