#pragma once

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Scene/Nodes/3dLink.h"
#include "game/Entities/Core/BaseEntity.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Core/EntityLink.h"

#include <memory>

class c3dNode;
class cBaseEffectServer;
class cByteReader;
class cByteWriter;
class cEffect;
class cEffectServer;
class cModel;
class cPlanet;
class cPod;
class cShieldPod;
class cSpaceEntity;

/// The kinds of projectile, as the key "Type" names them.
enum eProjectileType : int
{
    PROJECTILE_NONE = 0,
    PROJECTILE_LASER = 1,
    PROJECTILE_ION = 2,
    PROJECTILE_PROTON = 3,
    PROJECTILE_QUANTUM = 4,
    PROJECTILE_MISSILE = 5,
    PROJECTILE_ROCKET = 6,
    PROJECTILE_TORPEDO = 7,
    PROJECTILE_VAREK = 8,
    PROJECTILE_INFECTOR = 9
};

/// The type of a projectile: its kind, its model and its effects. What varies from shot to shot the weapon writes
/// into the live projectile.
class cBaseBulletEntity : public cBaseEntity
{
public:
    DECLARE_KIND(cBaseBulletEntity, cBaseEntity);

    cBaseBulletEntity();
    ~cBaseBulletEntity() override;

    void ReadParameters(const cIASection& section) override;

    std::unique_ptr<cBaseEffectServer> m_Effects;
    int m_SelfDestructEffect = -1;
    int m_OnSourceEffect = -1;
    int m_ShootEffect = -1;
    int m_OnShieldEffect = -1;
    int m_OnTargetEffect = -1;
    int m_OnPlanetEffect = -1;
    int m_OnPlanetShieldEffect = -1;
    int m_Type = PROJECTILE_NONE;
    CString m_Model;
    bool m_EnableShieldImmunize = false;
};

/// What a ray first strikes in a solar system.
struct cRayHit
{
    cSpaceEntity* m_Entity = nullptr;
    cPod* m_Pod = nullptr;
    tVec3<float> m_Position{};
    tVec3<float> m_Normal{0, 0, 1};
    float m_DistanceSq = 0;
};

/// The flight of a body that predicts where its line first meets something and strikes there when its clock gets
/// there, as shots and missiles do. Clocks count hundredths of a second from 1 at launch.
struct cFlightState
{
    float m_Refresh20Counter = 0;    ///< The flight clock.
    float m_TimeCalcDestination = 0; ///< The clock at the last prediction.
    int32_t m_OnDstCounterBits = 0;  ///< The clock at the predicted arrival; a float, filed under the integer code.
    tVec3<float> m_OnDstPos{};
    tVec3<float> m_OnDstNorm{};
    tVec3<float> m_Axis{0, 0, 1}; ///< The launch node's z axis.
    tVec3<float> m_Pos{};
    float m_Distance = 0; ///< Path length flown.

    float GetOnDstCounter() const;
    void SetOnDstCounter(float counter);

    /// Declares the saved clocks, predicted arrival and launch axis of a kind's flight. The position and the distance
    /// the kind declares itself, among its own members, in the order that its saves have them.
    template <class Kind> static void RegisterClockMembers(cMemberTable& members, cFlightState Kind::*flight);
};

template <class Kind> void cFlightState::RegisterClockMembers(cMemberTable& members, cFlightState Kind::*flight)
{
    members.AddMember<Kind>("Refresh20Counter", [flight](Kind& k) -> auto& { return (k.*flight).m_Refresh20Counter; });
    members.AddMember<Kind>("TimeCalcDestination",
                            [flight](Kind& k) -> auto& { return (k.*flight).m_TimeCalcDestination; });
    members.AddMember<Kind>("OnDstCounter", [flight](Kind& k) -> auto& { return (k.*flight).m_OnDstCounterBits; });
    members.AddMember<Kind>("OnDstPos", [flight](Kind& k) -> auto& { return (k.*flight).m_OnDstPos; });
    members.AddMember<Kind>("OnDstNorm", [flight](Kind& k) -> auto& { return (k.*flight).m_OnDstNorm; });
    members.AddMember<Kind>("Axis", [flight](Kind& k) -> auto& { return (k.*flight).m_Axis; });
}

/// What the arrival step of a tick came to.
enum class eArrival
{
    NONE,   ///< Not there yet, or nowhere to get to.
    PASSED, ///< Through a shield that spares it; the flight goes on.
    ENDED   ///< Struck; the tick ends.
};

/// A live projectile, fired by a weapon pod and kept in its pool between shots. The kinds (shot, laser, missile)
/// move it, test hits and deal damage; this class holds what one shot needs and its links to source and target.
class cBulletEntity : public cEntity
{
    DECLARE_PRODUCT(cBulletEntity, cEntity, 80);
    using cDefinition = cBaseBulletEntity;

    cBulletEntity();
    ~cBulletEntity() override;

    /// The model (an empty one without a model name), hidden until fired, and an effect player on the type's slots.
    void InitFromBase(const cBaseProduct& base) override;
    void FinishCreation() override;

    /// Also puts the model into that solar system's scene.
    void SetSolarSystem(int solarSystemID);
    void SetSource(cSpaceEntity* entity, c3dNode* node);
    void SetTarget(cSpaceEntity* entity, c3dNode* node);

    /// Hides its effects while set, as the star map's zoomed-out view wants.
    void SetEffectVisible(bool hidden);

    /// Puts it in use or out of use; out of use, a projectile let go by its weapon destroys itself.
    void SetVisible(bool visible);

    /// The entity and pod that the flight is predicted to strike; both or neither.
    void SetDestination(cSpaceEntity* entity, cPod* pod);
    void ClearLinks();

    /// Clears its links first, so that no entity keeps a subscription to it.
    void DeleteSelf() override;
    /// Finds the nodes again by their saved names and starts the automatic effects.
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;
    /// Its links, which a save holds apart.
    cSavedLinks SavedLinks() const;

    /// Plays the launch effect at the source and starts the kind's flight.
    void Shoot();

    /// Ends a flight early, as counter-measures do: the flight stops and the self-destruct effect plays.
    virtual void SelfDestruct();

    /// Where it is: the kinds that fly keep their own position, which the tick moves whatever is drawn.
    virtual tVec3<float> GetPosition() const;

    /// One hit on a pod of an entity: stuns, population losses, the race weapon's effects, hit points and the kill
    /// credit for the source.
    void DamageTarget(cSpaceEntity* entity, cPod* pod, const tVec3<float>& position, float damage, float kill);
    /// A hit of no hit points without a projectile, for a shield that makes the projectile harmless.
    static void SignalHit(cSpaceEntity* entity);

    void PlayOnShieldEffect(cShieldPod* pod, const tVec3<float>& position, const tVec3<float>& normal);
    void PlayOnPlanetShieldEffect(cShieldPod* pod, const tVec3<float>& position, const tVec3<float>& normal);
    void PlayOnTargetEffect(cSpaceEntity* entity, const tVec3<float>& position, const tVec3<float>& normal);
    void PlayOnPlanetEffect(cSpaceEntity* planet, const tVec3<float>& position, const tVec3<float>& normal);
    /// Restarts a running self-destruct effect at the new place.
    void PlaySelfDestructEffect(const tVec3<float>& position, const tVec3<float>& vector);
    /// The shield, planet-shield, planet or target effect, by what was struck.
    void PlayHitEffect(cSpaceEntity* entity, cPod* pod, const tVec3<float>& position, const tVec3<float>& normal);
    bool IsAnyEffectPlaying() const;

    /// The per-frame walk of the viewport: false once the projectile is out of use. Render and Render2 draw it.
    bool RefreshGfx();
    void Render();
    void Render2();

    /// The two walks of a drawn frame over every projectile, in the holder's order: the first refreshes each and
    /// draws those of the solar system shown, the second draws their late part. -1 shows no solar system, as a
    /// frame without a screen does; it still frees the projectiles whose flight and effects are over.
    static void RefreshAllGfx(int shownSolarSystemID);
    static void RenderAllLate(int shownSolarSystemID);

    int GetProjectileType() const;
    const cBaseBulletEntity* GetBulletBase() const { return static_cast<const cBulletEntity::cDefinition*>(m_Base); }
    cSpaceEntity* GetSourceEntity() const { return m_SourceEntity.Get(); }
    cSpaceEntity* GetTargetEntity() const { return m_TargetEntity.Get(); }
    cSpaceEntity* GetDestinationEntity() const { return m_DestinationEntity.Get(); }
    cPod* GetDestinationPod() const { return m_DestinationPod; }
    c3dNode* GetSourceNode() const { return m_SourceNode.Get(); }
    c3dNode* GetTargetNode() const { return m_TargetNode.Get(); }
    cModel* GetModel() const { return m_Model.get(); }
    cEffectServer* GetEffects() const { return m_Effects.get(); }

    /// The first entity of the solar system whose pods the ray strikes, the nearest centre first.
    static bool NewRayIntersect(cRayHit& result, const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                int solarSystemID);

    /// The same among the planets of the solar system and the target alone, nearest centre first: a hit on anything
    /// but the target means that a planet stands in the line of fire. A satellite never hits its own planet.
    static bool NewRayIntersectPlanet(cRayHit& result, const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                      int solarSystemID);

    /// Whether NewRayIntersect meets something other than the target first: whether the target's line of fire is
    /// blocked. The target's own pods are not asked when nothing else is left that could come before it.
    static bool IsLineOfFireBlocked(const line3& ray, cSpaceEntity* target, cSpaceEntity* source, int solarSystemID);
    /// The same, with what NewRayIntersect meets first where that is not the target; null when the line is clear.
    static cSpaceEntity* FindLineOfFireBlocker(const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                               int solarSystemID);

    /// True only where the blocker alone shows that IsLineOfFireBlocked would answer true: a live ship that the
    /// search would hand out before the target, and whose pods the ray meets. False whenever that cannot be shown.
    static bool IsLineOfFireSurelyBlockedBy(const line3& ray, cSpaceEntity& blocker, const cSpaceEntity* target,
                                            const cSpaceEntity* source, int solarSystemID);

    /// The same for NewRayIntersectPlanet: whether a planet stands in the line of fire.
    static bool IsLineOfFireBlockedByPlanet(const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                            int solarSystemID);

    /// How many projectiles exist, and how many are in use.
    static int GetLiveCount();
    static int GetActiveCount();

    int m_SolarSystemID = -1;
    bool m_SpecialEffectDone = false;
    float m_FireRange = 0;
    float m_Kill = 0;
    float m_Damage = 0;
    float m_AreaEffect = 0;
    float m_StunChance = 0; ///< 0 to 100.
    float m_ECMResistance = 0;
    float m_StartSpeed = 0;
    float m_MaxSpeed = 0;
    float m_Acceleration = 0;
    float m_MaxAngular = 0;
    bool m_ActiveRefresh = false; ///< The kind's flight tick runs.
    bool m_Visible = false;       ///< In use.
    bool m_EnableAutoDestruct = false;
    int m_SourceClassID = -1;

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    /// The kinds' steps; the defaults do nothing.
    virtual void OnTargetChanging(cSpaceEntity* /*target*/) {}
    virtual void OnDestinationChanging(cSpaceEntity* /*destination*/) {}
    /// The kind's start of flight; it puts the projectile in use.
    virtual void Launch() {}
    /// The graphics refresh of a projectile in use: false hides it.
    virtual bool Refresh() { return true; }
    virtual void CalcDestination() {}
    virtual void OnSourceDeath() {}
    virtual void OnTargetDeath() {}
    virtual void OnDestinationDeath() {}
    virtual void UpdateVisuals() {}
    virtual void UpdateVisuals2() {}

    void OnSrcDeath();
    void OnTrgDeath();
    void OnDstDeath();

    /// Into the scene of the solar system SolarSystemID, if the world has it.
    void AttachModelToScene();

    /// The start of a flying kind's launch: null where there is no source or source node to leave from. Otherwise the
    /// projectile is in use, the clocks restart and the flight leaves from the node's place along its z axis; the
    /// node's world matrix is returned, for the kind's direction.
    const mat4x4* BeginFlight(cFlightState& flight);
    /// The end of a flying kind's launch: in sight, its tick started afresh, the shoot effect playing and the first
    /// prediction made.
    void TakeOff(cTimerCallback tick);
    /// The flying kinds' tick, on its channel.
    void StartFlightTick(cTimerCallback tick);
    void StopFlightTick();
    /// Moves the flight clock on by this frame, and returns the frame's length in hundredths of a second.
    static float AdvanceFlightClock(cFlightState& flight);
    /// The end of a flying kind's tick: a new prediction once 20 hundredths have passed since the last one. The tick
    /// goes on.
    uint32_t KeepFlying(cFlightState& flight);
    /// Lays the playing shoot effect along the flight: its direction and launch axis, and a trail from the position
    /// back by one hundredth of a second at the velocity.
    void LayShootEffect(const cFlightState& flight, const tVec3<float>& direction, const tVec3<float>& velocity);
    /// The graphics refresh of a flying kind: in use while it flies or an effect plays, hidden after.
    bool RefreshFlight();

    /// The prediction along a ray of unit direction at a speed in world units per hundredth of a second.
    void PredictDestination(cFlightState& flight, const line3& ray, float speed);
    /// The arrival test and arrival of one tick. The shield damage is what a shield pod takes when it does not spare
    /// the projectile; a passage goes on along the passage direction.
    eArrival Arrive(cFlightState& flight, float shieldDamage, const tVec3<float>& passageDirection);

    /// The tick's channel: every frame in single-player, the given skip channel in a network game.
    static int TickChannel(int networkChannel);

    /// The effect of a slot, when it exists and plays.
    cEffect* PlayingEffect(int slot) const;

    void ApplyRaceWeapon(cSpaceEntity* entity, float damage);
    /// The damage between two ships of the smallest class.
    float FighterFactor(const cSpaceEntity* entity, float damage) const;
    void ApplyHitPoints(cSpaceEntity* entity, cPod* pod, const tVec3<float>& position, float damage);
    /// A shield that spares the projectile: the destination becomes the pod behind it.
    void PassShield(cFlightState& flight, cSpaceEntity& destination, cShieldPod& shield, const tVec3<float>& direction);

    void ResolveNode(const CString& name, cSpaceEntity* entity, t3dLink<c3dNode>& node);

    std::unique_ptr<cModel> m_Model;
    std::unique_ptr<cEffectServer> m_Effects;
    tEntityLink<cSpaceEntity, &cBulletEntity::OnSrcDeath> m_SourceEntity{this};
    tEntityLink<cSpaceEntity, &cBulletEntity::OnTrgDeath> m_TargetEntity{this};
    tEntityLink<cSpaceEntity, &cBulletEntity::OnDstDeath> m_DestinationEntity{this};
    cPod* m_DestinationPod = nullptr; ///< A pod of m_DestinationEntity.
    CString m_SourceNodeName;
    t3dLink<c3dNode> m_SourceNode;
    CString m_TargetNodeName;
    t3dLink<c3dNode> m_TargetNode;
};
